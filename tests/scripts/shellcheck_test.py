#!/usr/bin/python3
"""Every shell file of the project passes shellcheck, with the settings of
the project's .shellcheckrc: among them the optional check that finds a
function whose set -e is off (behind || or if, or in a command
substitution), where a failure would carry on without a word."""
import pathlib
import subprocess
import unittest

PROJECT = pathlib.Path(__file__).resolve().parents[2]


def shell_files():
    files = []
    for path in sorted(PROJECT.rglob("*")):
        relative = path.relative_to(PROJECT)
        if relative.parts[0] in ("build", ".git") or not path.is_file() or path.suffix in (".png", ".ico"):
            continue
        try:
            with path.open(encoding="utf-8") as text:
                first = text.readline()
        except (UnicodeDecodeError, OSError):
            continue
        # A sourced file is a shell file by its name, whatever its first line.
        if first.startswith("#!") and "bash" in first or path.suffix == ".sh":
            files.append(str(relative))
    return files


class Shellcheck(unittest.TestCase):
    def test_every_shell_file_passes(self):
        files = shell_files()
        # The chain's own, which a walk that missed them would pass.
        for expected in ("scripts/test", "scripts/packages.sh", "scripts/cache.sh", "tests/windows/wine_lib.sh",
                         "tests/windows/parts/msi.sh", ".ci/run"):
            self.assertIn(expected, files)
        checked = subprocess.run(["shellcheck", *files],
                                 cwd=PROJECT, capture_output=True, text=True)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_every_script_keeps_set_e_inside_command_substitutions(self):
        # Without inherit_errexit bash runs $(...) with set -e off: a helper
        # called for its output would carry on after a failure. shellcheck
        # does not say so; this does.
        missing = []
        for name in shell_files():
            text = (PROJECT / name).read_text(encoding="utf-8")
            if text.startswith("#!") and "\nshopt -s inherit_errexit\n" not in text:
                missing.append(name)
        self.assertEqual(missing, [], "scripts without shopt -s inherit_errexit")


if __name__ == "__main__":
    unittest.main(verbosity=2)
