#!/usr/bin/python3
"""scripts/wine-modules.py on a small Wine-shaped source tree: which modules
a build keeps for the ones asked for, and the options that leave out the rest."""
import pathlib
import runpy
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "wine-modules.py"
# The suffix of Wine's lists of a module's exports, as the script reads them.
EXPORTS_SUFFIX = runpy.run_path(str(SCRIPT))["EXPORTS_SUFFIX"]

CONFIGURE = """
WINE_EXTLIB_FLAGS(PNG, png, "png \\$(ZLIB_PE_LIBS)", "-I\\$(top_srcdir)/libs/png")
WINE_CONFIG_MAKEFILE(dlls/apisetschema)
WINE_CONFIG_MAKEFILE(dlls/atl100)
WINE_CONFIG_MAKEFILE(dlls/kernel32)
WINE_CONFIG_MAKEFILE(dlls/kernelbase)
WINE_CONFIG_MAKEFILE(dlls/ntdll)
WINE_CONFIG_MAKEFILE(dlls/ucrtbase)
WINE_CONFIG_MAKEFILE(dlls/winecrt0)
WINE_CONFIG_MAKEFILE(dlls/winmm)
WINE_CONFIG_MAKEFILE(dlls/winmm/tests)
WINE_CONFIG_MAKEFILE(dlls/msacm32.drv)
WINE_CONFIG_MAKEFILE(dlls/msacm32)
WINE_CONFIG_MAKEFILE(dlls/user32)
WINE_CONFIG_MAKEFILE(dlls/gdi32)
WINE_CONFIG_MAKEFILE(dlls/d3d9)
WINE_CONFIG_MAKEFILE(dlls/gdi.exe16,enable_win16)
WINE_CONFIG_MAKEFILE(dlls/start)
WINE_CONFIG_MAKEFILE(libs/png)
WINE_CONFIG_MAKEFILE(programs/start)
WINE_CONFIG_MAKEFILE(programs/notepad)
"""

# Each module's Makefile.in, and its list of exports where it has one.
MODULES = {
    "dlls/apisetschema": ("MODULE = apisetschema.dll\n", None),
    "dlls/atl100": ("MODULE = atl100.dll\nIMPORTLIB = atl100\n", None),
    "dlls/kernel32": ("MODULE = kernel32.dll\nIMPORTLIB = kernel32\n",
                      "@ stdcall CreateFileW(wstr long) kernelbase.CreateFileW\n"),
    "dlls/kernelbase": ("MODULE = kernelbase.dll\nIMPORTLIB = kernelbase\n", None),
    "dlls/ntdll": ("MODULE = ntdll.dll\nIMPORTLIB = ntdll\n", None),
    "dlls/ucrtbase": ("MODULE = ucrtbase.dll\nIMPORTLIB = ucrtbase\n", None),
    "dlls/winecrt0": ("STATICLIB = libwinecrt0.a\n", None),
    "dlls/winmm": ("MODULE = winmm.dll\nIMPORTLIB = winmm\nIMPORTS = \\\n\tuser32 msacm32\n", None),
    "dlls/msacm32": ("MODULE = msacm32.dll\nIMPORTLIB = msacm32\n", None),
    "dlls/msacm32.drv": ("MODULE = msacm32.drv\n", None),
    "dlls/user32": ("MODULE = user32.dll\nIMPORTLIB = user32\nDELAYIMPORTS = $(PNG_PE_LIBS)\n",
                    "# @ stdcall Old() d3d9.Old\n@ stdcall Ellipse(long) api-ms-win-gdi-l1-1-0.Ellipse\n"),
    "dlls/gdi32": ("MODULE = gdi32.dll\nIMPORTLIB = gdi32\n", None),
    "dlls/d3d9": ("MODULE = d3d9.dll\nIMPORTLIB = d3d9\n", None),
    "dlls/gdi.exe16": ("MODULE = gdi.exe16\n", None),
    "dlls/start": ("MODULE = start.dll\n", None),
    "libs/png": ("EXTLIB = libpng.a\n", None),
    "programs/start": ("MODULE = start.exe\n", None),
    "programs/notepad": ("MODULE = notepad.exe\nIMPORTS = d3d9\n", None),
}

APISETS = "apiset api-ms-win-gdi-l1-1-1 = gdi32.dll\napiset api-ms-win-other-l1-1-0 = d3d9.dll\n"


class WineModules(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.source = pathlib.Path(self.folder.name)
        (self.source / "configure.ac").write_text(CONFIGURE)
        for path, (makefile, exports) in MODULES.items():
            (self.source / path).mkdir(parents=True)
            (self.source / path / "Makefile.in").write_text(makefile)
            if exports:
                (self.source / path / (path.rsplit("/", 1)[1] + EXPORTS_SUFFIX)).write_text(exports)
        (self.source / "dlls/apisetschema" / ("apisetschema" + EXPORTS_SUFFIX)).write_text(APISETS)

    def tearDown(self):
        self.folder.cleanup()

    def left_out(self, *modules):
        run = subprocess.run([sys.executable, SCRIPT, self.source, *modules],
                             capture_output=True, text=True, check=True)
        return set(run.stdout.split())

    def test_what_is_kept_for_a_module(self):
        cases = {
            # winmm's msacm32 is the library, not the driver of the same stem
            # that comes first;
            # user32 delay-imports png and forwards to gdi32 through an API set
            # named with another last number; a commented forward counts not.
            "imports, forwards and API sets": (
                ("winmm",),
                {"--disable-msacm32.drv", "--disable-d3d9", "--disable-start",
                 "--disable-notepad"}),
            # Every module imports the C runtime and the two base libraries,
            # and kernel32 forwards to kernelbase; the registrar is kept always.
            "the defaults alone": (
                ("d3d9",),
                {"--disable-winmm", "--disable-msacm32", "--disable-msacm32.drv",
                 "--disable-user32", "--disable-gdi32", "--disable-png", "--disable-start",
                 "--disable-notepad"}),
            # A program and a library of one name share configure's switch.
            "one switch for two": (
                ("programs/start",),
                {"--disable-winmm", "--disable-msacm32", "--disable-msacm32.drv",
                 "--disable-user32", "--disable-gdi32", "--disable-png", "--disable-d3d9",
                 "--disable-notepad"}),
            "an API set asked for": (
                ("api-ms-win-other-l1-1-1", "notepad.exe"),
                {"--disable-winmm", "--disable-msacm32", "--disable-msacm32.drv",
                 "--disable-user32", "--disable-gdi32", "--disable-png", "--disable-start"}),
        }
        for name, (modules, expected) in cases.items():
            with self.subTest(name):
                # Neither tests nor the modules of a switch of their own get an option.
                self.assertEqual(self.left_out(*modules), expected)

    def test_an_unknown_module_is_an_error(self):
        for name in ("no-such", "programs/no-such"):
            with self.subTest(name):
                run = subprocess.run([sys.executable, SCRIPT, self.source, "winmm", name],
                                     capture_output=True, text=True)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(f"no module {name}", run.stderr)
                self.assertEqual(run.stdout, "")


if __name__ == "__main__":
    unittest.main()
