# shellcheck shell=bash
# Sourced by scripts/windows and by the Windows installer test, which makes a
# second build of one version to install over the first.

# make_msi STAGE MSI: the MSI of the files staged in STAGE (with its
# bore-depth.wxs), as an absolute path. Every build is a new product of the
# one upgrade code. Two builds of one commit (one SOURCE_DATE_EPOCH) are one
# file: one product and package code, taken from the commit's time, and the
# database saved at that time. msitools reads no SOURCE_DATE_EPOCH, so its
# clock is stopped there (libfaketime).
make_msi() {
    local stage=$1 msi=$2 kilobytes product='*' package='' clock=()
    local version
    version=$(sed -n 's/.*<Product [^>]*Version="\([^"]*\)".*/\1/p' "$stage/bore-depth.wxs")
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        read -r product package < <(/usr/bin/python3 -c 'import sys, uuid
product = uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])
print(str(product).upper(), str(uuid.uuid5(product, "package")).upper())' \
            6F1B6C64-2D0B-4C55-9E0A-8A6C2B7F3E41 "$SOURCE_DATE_EPOCH $version") || return
        clock=(faketime -f "$(TZ=UTC date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
    fi
    # The Apps entry's size: the files it installs, in kilobytes rounded up.
    kilobytes=$(cd "$stage" && grep -o '<File [^>]*Source="[^"]*"' bore-depth.wxs |
        sed 's/.*Source="\([^"]*\)"/\1/' | xargs stat -c %s |
        awk '{ total += $1 } END { if (total == 0) exit 1; print int((total + 1023) / 1024) }') ||
        { echo "make_msi: the files of $stage/bore-depth.wxs could not be sized" >&2; return 1; }
    sed -e "s/@ESTIMATED_SIZE@/$kilobytes/" -e "s/<Product Id=\"\*\"/<Product Id=\"$product\"/" \
        "$stage/bore-depth.wxs" >"$stage/bore-depth.sized.wxs" || return
    (cd "$stage" && TZ=UTC "${clock[@]}" wixl --arch x64 -o "$msi" bore-depth.sized.wxs) || return
    # The upgrade rule takes in the same version too (its maximum made
    # inclusive), so that installing a rebuild replaces the installed build;
    # wixl has no AllowSameVersionUpgrades.
    local tables
    tables=$(mktemp -d)
    msiinfo export "$msi" Upgrade | tr -d '\r' |
        awk -F'\t' 'BEGIN { OFS = "\t" } NR > 3 && $7 == "WIX_UPGRADE_DETECTED" { $5 += 512 } { print }' \
            >"$tables/Upgrade.idt"
    TZ=UTC "${clock[@]}" msibuild "$msi" -i "$tables/Upgrade.idt"
    # The registry values are written after the installer's own entry
    # (RegisterProduct, 6100), so that the size stands: Wine's installer
    # writes an EstimatedSize of 0 there. wixl places no standard action.
    msiinfo export "$msi" InstallExecuteSequence | tr -d '\r' |
        awk -F'\t' 'BEGIN { OFS = "\t" } NR > 3 && $1 == "WriteRegistryValues" { $3 = 6200 } { print }' \
            >"$tables/InstallExecuteSequence.idt"
    TZ=UTC "${clock[@]}" msibuild "$msi" -i "$tables/InstallExecuteSequence.idt"
    rm -rf "$tables"
    # wixl makes a new package code at every run, whatever the source says.
    [ -z "$package" ] ||
        TZ=UTC "${clock[@]}" msibuild "$msi" -s "Bore-depth calculator $version" "DRQ MORNVale" "x64;1033" "{$package}"
}
