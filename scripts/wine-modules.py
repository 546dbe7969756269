#!/usr/bin/python3
"""Prints the configure options that leave out of a Wine build every module
that the given modules do not need.

Usage: wine-modules.py WINE_SOURCE MODULE...

A module is needed when it is named, or when a needed module imports it,
delay-imports it, forwards an export to it or links its static library; every
module imports the C runtime, kernel32 and ntdll, as Wine's makedep adds them.
A module is named as it is imported (kernel32, winex11.drv, an API set) or by
its folder (programs/wineboot). The tools, the headers, the fonts, the loader,
the server and the locale tables are no modules here and always built; tests
are not built anyway. Most of Wine's modules are left out, and with them most
of the build's time.
"""
import pathlib
import re
import sys

DEFAULT_IMPORTS = ("winecrt0", "compiler-rt", "ucrtbase", "kernel32", "ntdll")
# What every prefix needs whatever a program imports: the loader's map of
# the API sets, and the registrar that enters the modules' COM classes into
# a new prefix's registry.
ALWAYS = ("apisetschema", "atl100")
# A module's exports are listed in a file of its own, named by this suffix.
EXPORTS_SUFFIX = ".spec"
# A forward's target, at the end of an export's line there:
# "@ stdcall CreateFileW(wstr long long ptr long long long) kernelbase.CreateFileW".
FORWARD = re.compile(r"^\s*(?:@|\d+)\s.*\s([A-Za-z0-9_-]+)\.[A-Za-z_?@$][^\s.]*\s*$")


def variables(makefile):
    """The assignments of a Makefile.in, continuation lines joined."""
    text = makefile.read_text(errors="replace").replace("\\\n", " ")
    found = {}
    for line in text.splitlines():
        match = re.match(r"^\s*([A-Z_]+)\s*=\s*(.*)$", line)
        if match:
            found[match.group(1)] = match.group(2).split()
    return found


def main(source, roots):
    source = pathlib.Path(source)
    configure = (source / "configure.ac").read_text()
    paths, switched = [], set()
    for path, switch in re.findall(r"WINE_CONFIG_MAKEFILE\(\[?([^],)]+)\]?,?\[?([^],)]*)", configure):
        if path.startswith(("dlls/", "programs/", "libs/")) and not path.endswith("/tests"):
            paths.append(path)
            # The 16-bit ones, say, follow a switch of their own.
            if switch:
                switched.add(path)
    # What a Makefile.in's $(NAME_PE_LIBS) stands for, as configure sets it.
    pe_libs = {name: value.replace("\\$(", "$(").split()
               for name, value in re.findall(
                   r'WINE_EXTLIB_FLAGS\((\w+),\s*[\w-]+,\s*"?([^",)]*)"?', configure)}

    by_name = {}  # every name a module is imported or linked by, to its path
    by_stem = {}
    needs = {}
    for path in paths:
        makefile = source / path / "Makefile.in"
        if not makefile.exists():
            continue
        found = variables(makefile)
        base = path.rsplit("/", 1)[1]
        names = {base} | set(found.get("MODULE", [])) | set(found.get("IMPORTLIB", []))
        for key in ("STATICLIB", "EXTLIB"):
            names |= {re.sub(r"^lib|\.a$", "", value) for value in found.get(key, [])}
        for name in names:
            by_name.setdefault(name.lower(), path)
        # Without its extension a name may be two modules' (msacm32.dll and
        # msacm32.drv): a module's import library is the one meant.
        by_stem.setdefault(base.lower().rsplit(".", 1)[0], path)
        wanted = []
        for key in ("IMPORTS", "DELAYIMPORTS", "EXTRALIBS"):
            for word in found.get(key, []):
                match = re.fullmatch(r"\$\((\w+)_PE_LIBS\)", word)
                wanted += pe_libs.get(match.group(1), []) if match else [word]
        if "MODULE" in found:
            wanted += DEFAULT_IMPORTS
        for exports in (source / path).glob("*" + EXPORTS_SUFFIX):
            for line in exports.read_text(errors="replace").splitlines():
                match = FORWARD.match(line)
                if match:
                    wanted.append(match.group(1))
        needs[path] = wanted

    # An API set ("api-ms-win-core-synch-l1-2-0") is a name for the module
    # that serves it, matched as Windows matches it: without its last number.
    apisets = {}
    schema = source / "dlls/apisetschema" / ("apisetschema" + EXPORTS_SUFFIX)
    for name, target in re.findall(r"^apiset\s+(\S+)\s*=\s*(\S+)", schema.read_text(), re.M):
        apisets[name.lower().rsplit("-", 1)[0]] = target.lower()

    def resolve(name):
        name = name.lower().removesuffix(".dll")
        if name.startswith(("api-ms-", "ext-ms-")):
            name = apisets.get(name.rsplit("-", 1)[0], "")
        return by_name.get(name) or by_stem.get(name.rsplit(".", 1)[0])

    kept, todo = set(), []
    for root in (*ALWAYS, *roots):
        path = root if root in needs else resolve(root)
        if path is None:
            sys.exit(f"wine-modules.py: no module {root} in {source}")
        todo.append(path)
    while todo:
        path = todo.pop()
        if path in kept:
            continue
        kept.add(path)
        for name in needs.get(path, []):
            target = resolve(name)
            if target and target not in kept:
                todo.append(target)

    # configure names a module's switch by its folder's last part, so a
    # program and a library of one name share it: one kept keeps both.
    def switch(path):
        return re.sub(r"[^A-Za-z0-9]", "_", path.rsplit("/", 1)[1])

    kept_switches = {switch(path) for path in kept}
    for path in paths:
        if switch(path) not in kept_switches and path not in switched:
            print("--disable-" + path.rsplit("/", 1)[1])
    print(f"wine-modules.py: {len(kept)} of {len(paths)} modules kept", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
