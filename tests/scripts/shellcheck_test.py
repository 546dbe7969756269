#!/usr/bin/python3
"""Every shell file of the project passes shellcheck, with the settings of
the project's .shellcheckrc: among them the optional check that finds a
function whose set -e is off (behind || or if, or in a command
substitution), where a failure would carry on without a word."""
import pathlib
import re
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
        # does not say so; this does, for every file and for every script
        # handed to bash -c inside one.
        lapses = {}
        for name in shell_files():
            found = errexit_lapses((PROJECT / name).read_text(encoding="utf-8"))
            if found:
                lapses[name] = found
        self.assertEqual(lapses, {}, "set -e without shopt -s inherit_errexit on the next line (file: lines)")

    def test_the_errexit_rule_finds_what_it_is_for(self):
        for name, text, lapses in (
            ("a script", "#!/usr/bin/env bash\nset -euo pipefail\nshopt -s inherit_errexit\nx\n", []),
            ("a script without it", "#!/usr/bin/env bash\nset -euo pipefail\nx=$(false; echo made)\n", [2]),
            ("a script whose shopt comes later", "#!/bin/bash\nset -e\necho\nshopt -s inherit_errexit\n", [2]),
            ("bash -c inside a file", "#!/usr/bin/env bash\nset -euo pipefail\nshopt -s inherit_errexit\n"
                                      "bash -c '\n    set -eu\n    x=$(false)'\n", [5]),
            ("a sourced library, no set -e of its own", "# shellcheck shell=bash\nf() { :; }\n", []),
            ("a script that never sets -e", "#!/usr/bin/env bash\nshopt -s inherit_errexit\nx\n", [1]),
            ("a maintainer script written out", "cat <<X\n#!/bin/sh\nset -e\nX\n", []),
            ("another option", "set -E\nset -x\n", []),
        ):
            with self.subTest(name):
                self.assertEqual(errexit_lapses(text), lapses)


def errexit_lapses(text):
    """The lines of TEXT that turn set -e on without inherit_errexit on the
    next line, wherever they stand: a file's head or a bash -c script; and
    line 1 of a script that never turns it on."""
    lines = text.splitlines()
    if text.startswith("#!") and not any(re.match(r"\s*set -[a-zA-Z]*e", line) for line in lines):
        return [1]
    return [number for number, line in enumerate(lines, 1)
            if re.match(r"\s*set -[a-zA-Z]*e", line)
            and (number == len(lines) or lines[number].strip() != "shopt -s inherit_errexit")
            # A POSIX sh script (a package's maintainer script) has no shopt.
            and not (number > 1 and lines[number - 2].startswith("#!/bin/sh"))]


if __name__ == "__main__":
    unittest.main(verbosity=2)
