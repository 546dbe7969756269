# Sourced by scripts/windows and by the Windows installer test, which makes a
# second build of one version to install over the first.

# make_msi STAGE MSI: the MSI of the files staged in STAGE (with its
# bore-depth.wxs), as an absolute path. Every build is a new product of the
# one upgrade code.
make_msi() {
    local stage=$1 msi=$2
    (cd "$stage" && wixl --arch x64 -o "$msi" bore-depth.wxs)
    # The upgrade rule takes in the same version too (its maximum made
    # inclusive), so that installing a rebuild replaces the installed build;
    # wixl has no AllowSameVersionUpgrades.
    local tables
    tables=$(mktemp -d)
    msiinfo export "$msi" Upgrade | tr -d '\r' |
        awk -F'\t' 'BEGIN { OFS = "\t" } NR > 3 && $7 == "WIX_UPGRADE_DETECTED" { $5 += 512 } { print }' \
            >"$tables/Upgrade.idt"
    msibuild "$msi" -i "$tables/Upgrade.idt"
    rm -rf "$tables"
}
