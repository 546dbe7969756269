#!/usr/bin/python3
"""Two releases of one commit are the same file by file. The working tree
(what Git tracks, as it stands, and new files it does not ignore) is copied
into two folders; scripts/release runs in each in turn, minutes apart, the
second under another umask, locale and time zone and from files of later
times, both signed with one throwaway key at the commit's time. Every
artifact and SHA256SUMS must then be equal; where one is not, diffoscope
says how, and for the MSI, which diffoscope cannot read into, which of its
tables or streams differs. Then SHA256SUMS must cover the five artifacts
and hold, and the zip hold the program released, the licences and the
portable read-me in Windows' line ends (promises_test.py tests that check).

Under the test chain, whose stages have just built and signed a release of
the tree, that build is the first of the two (BOREDEPTH_TWICE_FROM_TREE=1,
with the key it was signed with in BOREDEPTH_SIGN_PKCS12): only the second
is built, in a copy, signed with the same key.

Usage: twice.py SOURCE_DIR WORK_DIR"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile



def run(command, **options):
    return subprocess.run(command, check=True, capture_output=True, **options)


def copy_tree(source, target):
    listed = run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=source).stdout
    for name in sorted(set(listed.decode().split("\0")) - {""}):
        origin = source / name
        if not origin.exists() and not origin.is_symlink():
            continue  # deleted in the working tree
        (target / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(origin, target / name, follow_symlinks=False)


def signer(folder):
    folder.mkdir(parents=True, exist_ok=True)
    key, certificate, bundle = folder / "key.pem", folder / "certificate.pem", folder / "signer.p12"
    password = folder / "password"
    run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
         "-days", "1", "-subj", "/CN=Bore-depth calculator reproducibility signer",
         "-addext", "extendedKeyUsage=codeSigning", "-addext", "keyUsage=digitalSignature"])
    password.write_text(os.urandom(24).hex() + "\n")
    run(["openssl", "pkcs12", "-export", "-inkey", key, "-in", certificate, "-out", bundle,
         "-passout", f"file:{password}"])
    return {"BOREDEPTH_SIGN_PKCS12": str(bundle), "BOREDEPTH_SIGN_PASSWORD": str(password)}


def release(source, folder, environment, umask, label):
    """scripts/release in a new copy of SOURCE under FOLDER; its release folder."""
    copy = folder / "source"
    shutil.rmtree(folder, ignore_errors=True)
    copy_tree(source, copy)
    out = folder / "release"
    log = folder / "release.log"
    print(f"-- release {label}: building in {copy} (log {log})", flush=True)
    started = time.monotonic()
    with log.open("w") as output:
        status = subprocess.run([copy / "scripts" / "release", out], cwd=copy, env=environment,
                                stdout=output, stderr=subprocess.STDOUT,
                                preexec_fn=lambda: os.umask(umask)).returncode
    if status != 0:
        print(log.read_text()[-6000:])
        sys.exit(f"FAIL: release {label} could not be built (status {status}, log {log})")
    print(f"-- release {label}: built in {time.monotonic() - started:.0f} s", flush=True)
    return out


def builder_locale(folder):
    """The environment of en_US.UTF-8, as many a builder's machine has it,
    made for this test alone (LOCPATH): its collation sorts names otherwise
    than C and C.UTF-8 do, which sort alike."""
    folder.mkdir(parents=True, exist_ok=True)
    made = subprocess.run(["localedef", "-i", "en_US", "-f", "UTF-8", str(folder / "en_US.UTF-8")],
                          capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(f"FAIL: the builder's locale en_US.UTF-8 could not be made: {made.stderr.strip()}")
    return {"LOCPATH": str(folder), "LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"}


def variations(environment, umask, release):
    """What a release was built under, as its own processes saw it: the
    order its locale sorts two names in, its time zone's offset, and the
    mode its umask gave the release folder it made."""
    seen = subprocess.run(
        [sys.executable, "-c", "import locale, time; locale.setlocale(locale.LC_ALL, '');"
         " print(sorted(['b', 'A', 'a'], key=locale.strxfrm), time.strftime('%z'))"],
        env=environment, capture_output=True, text=True, check=True,
        preexec_fn=lambda: os.umask(umask)).stdout.strip()
    return f"{seen} {oct(release.stat().st_mode & 0o777)}"


def tree_release(source, folder):
    """The tree's own builds, as the test chain made them, collected as a
    release (scripts/release --built) into FOLDER; its release folder."""
    out = folder / "release"
    folder.mkdir(parents=True)
    print(f"-- release one: the tree's own builds, collected in {out}", flush=True)
    collected = subprocess.run([source / "scripts" / "release", "--built", out], cwd=source,
                               capture_output=True, text=True)
    if collected.returncode != 0:
        print(collected.stdout + collected.stderr)
        sys.exit(f"FAIL: the tree's own builds could not be collected as a release (status {collected.returncode})")
    return out


def msi_contents(msi):
    """What an MSI holds, as named texts: its tables (rows in order), its
    streams and its summary."""
    with tempfile.TemporaryDirectory() as scratch:
        # msiinfo export writes a table's binary streams into the folder it runs in.
        return msi_parts(pathlib.Path(msi).resolve(), scratch)


def msi_parts(msi, scratch):
    contents = {}
    for table in sorted(run(["msiinfo", "tables", msi], text=True).stdout.split()):
        rows = run(["msiinfo", "export", msi, table], cwd=scratch).stdout.decode("utf-8", "replace").split("\r\n")
        contents[f"table {table}"] = "\n".join(rows[:3] + sorted(rows[3:]))
    for stream in sorted(run(["msiinfo", "streams", msi], text=True).stdout.splitlines()):
        contents[f"stream {stream!r}"] = run(["msiinfo", "extract", msi, stream]).stdout.hex()
    contents["summary"] = run(["msiinfo", "suminfo", msi], text=True).stdout
    return contents


def msi_difference(first, second):
    ours, theirs = msi_contents(first), msi_contents(second)
    differing = [part for part in sorted(set(ours) | set(theirs)) if ours.get(part) != theirs.get(part)]
    return f"its bytes differ, in {', '.join(differing) or 'none of its tables and streams'}"


def diffoscope(first, second):
    # Its first account, not the whole: a program that differs throughout
    # would take diffoscope a long while and many pages.
    account = subprocess.run(["diffoscope", "--no-progress", "--text", "-", "--max-text-report-size", "20000",
                              "--max-diff-input-lines", "50000", "--timeout", "240", first, second],
                             capture_output=True, text=True, timeout=900)
    return "\n".join((account.stdout + account.stderr).splitlines()[:60])


ZIP_MEMBERS = ["HanaMinA-LICENSE.txt", "LICENSE.txt", "Qt-GPL-3.0.txt", "Qt-LGPL-3.0.txt", "README.txt",
               "bore-depth.exe"]


def promises(release):
    """What a release promises beyond being the same twice: SHA256SUMS covers
    every artifact and holds, and the zip holds the program released, its
    licences and the portable read-me, in Windows' line ends. The failures,
    none where it holds."""
    failures = []
    artifacts = sorted(path.name for path in release.iterdir() if path.name != "SHA256SUMS")
    listed = sorted(line.split(maxsplit=1)[1].lstrip("*")
                    for line in (release / "SHA256SUMS").read_text().splitlines() if line.strip())
    if listed != artifacts or len(artifacts) != 5:
        failures.append(f"SHA256SUMS lists {listed}, the release holds {artifacts}")
    checked = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=release,
                             capture_output=True, text=True)
    if checked.returncode != 0:
        failures.append(f"sha256sum --check fails: {checked.stdout.strip()} {checked.stderr.strip()}")
    zips = list(release.glob("*-windows-x64.zip"))
    if len(zips) != 1:
        return failures + [f"{len(zips)} portable zips in the release, not one"]
    with zipfile.ZipFile(zips[0]) as archive:
        members = sorted(archive.namelist())
        if members != ZIP_MEMBERS:
            failures.append(f"the zip holds {members}, not {ZIP_MEMBERS}")
        if "bore-depth.exe" in members and \
                archive.read("bore-depth.exe") != (release / "bore-depth.exe").read_bytes():
            failures.append("the zip's bore-depth.exe is not the program released")
        for name in (member for member in members if member.endswith(".txt")):
            lines = archive.read(name).split(b"\n")[:-1]
            if not lines or any(not line.endswith(b"\r") for line in lines):
                failures.append(f"the zip's {name} is not in Windows' line ends")
        if "README.txt" in members:
            readme = archive.read("README.txt").decode("utf-8")
            if "Start bore-depth.exe in this folder" not in readme or "was installed with its setup" in readme:
                failures.append("the zip's README.txt is not the portable read-me")
    return failures


def main(source, work):
    source, work = pathlib.Path(source).resolve(), pathlib.Path(work).resolve()
    epoch = run(["git", "log", "-1", "--format=%ct"], cwd=source, text=True).stdout.strip()
    shutil.rmtree(work, ignore_errors=True)
    # Each build compiles everything itself: a compiler cache would hand the
    # second the first one's objects.
    from_tree = os.environ.get("BOREDEPTH_TWICE_FROM_TREE") == "1"
    if from_tree and not os.environ.get("BOREDEPTH_SIGN_PKCS12"):
        sys.exit("FAIL: BOREDEPTH_TWICE_FROM_TREE=1 wants the key the tree's build was signed with"
                 " in BOREDEPTH_SIGN_PKCS12")
    keys = {} if from_tree else signer(work / "signer")
    environment = dict(os.environ, SOURCE_DATE_EPOCH=epoch, CCACHE_DISABLE="1", **keys)
    # No variable of this run's own build may steer the copies' builds.
    for name in ("BOREDEPTH_WINDOWS_QT", "BOREDEPTH_SIGNER_CERTIFICATE", "BOREDEPTH_TWICE_FROM_TREE",
                 "WINEPREFIX", "DISPLAY"):
        environment.pop(name, None)
    if from_tree:
        first = tree_release(source, work / "first")
    else:
        first = release(source, work / "first", dict(environment, LC_ALL="C.UTF-8", TZ="UTC"), 0o022, "one")
    # Later, elsewhere, in a builder's locale and another zone, with a umask
    # that lets the group write.
    second_environment = dict(environment, TZ="XYZ-14", **builder_locale(work / "locales"))
    second = release(source, work / "second", second_environment, 0o002, "two")
    # A variation that did not take effect tests nothing: a locale the
    # system lacks is C, a zone it cannot read UTC.
    varied = variations(second_environment, 0o002, second)
    expected = "['a', 'A', 'b'] +1400 0o775"
    if varied != expected:
        print(f"FAIL: the second release was not built under what it varies: {varied}, not {expected}")
        return 1
    print(f"-- the second release was built under {varied} (locale's order, zone, release folder)")
    names = sorted({path.name for path in first.iterdir()} | {path.name for path in second.iterdir()})
    failures = []
    for name in names:
        one, two = first / name, second / name
        if not one.exists() or not two.exists():
            failures.append(f"{name}: made by one release only")
            continue
        if one.read_bytes() == two.read_bytes():
            print(f"-- the same: {name} ({one.stat().st_size} bytes)")
            continue
        difference = msi_difference(one, two) if name.endswith(".msi") else "its bytes differ"
        print(f"-- not the same: {name}: {difference}; diffoscope says:")
        print(diffoscope(one, two), flush=True)
        failures.append(f"{name}: {difference}")
    if failures:
        for failure in failures:
            print(f"FAIL: two releases of one commit differ: {failure} (both kept under {work})")
        return 1
    broken = promises(first)
    if broken:
        for failure in broken:
            print(f"FAIL: the release {failure} (kept under {work})")
        return 1
    print("-- SHA256SUMS covers the five artifacts and holds; the zip holds the program released,"
          " its licences and the portable read-me, in Windows' line ends")
    print("-- both releases' SHA256SUMS:")
    print((first / "SHA256SUMS").read_text(), end="")
    shutil.rmtree(work)
    print(f"PASS: two releases of one commit are the same ({', '.join(names)})")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: twice.py SOURCE_DIR WORK_DIR")
    sys.exit(main(sys.argv[1], sys.argv[2]))
