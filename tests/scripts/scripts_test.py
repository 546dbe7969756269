#!/usr/bin/python3
"""The build scripts' own failures: the install step, step, the cache and the
Windows parts' error trap, run against stand-ins for the package tools on the
PATH, in a copy of the scripts, so that nothing on this machine is installed
or built. The stages are scripts/chain.py's (chain_test.py)."""
import os
import pathlib
import shlex
import shutil
import subprocess
import tempfile
import time
import unittest

PROJECT = pathlib.Path(__file__).resolve().parents[2]
SCRIPTS = ["packages.sh", "step.sh", "cache.sh", "windows-qt.sh", "windows-wine.sh", "trixie-run"]

# Each stand-in notes how it was called in calls.log, one line a call.
STANDINS = {
    # Installed: the names listed in installed.txt.
    "dpkg-query": r"""#!/bin/bash
package=${@: -1}
if grep -qxF "$package" "$STANDIN/installed.txt" 2>/dev/null; then
    printf 'install ok installed'
else
    echo "dpkg-query: no packages found matching $package" >&2
    exit 1
fi
""",
    "apt-get": r"""#!/bin/bash
echo "apt-get $*" >>"$STANDIN/calls.log"
if [ -e "$STANDIN/apt-fails" ] && [[ " $* " == *" install "* ]]; then
    echo "E: Unable to locate package $(cat "$STANDIN/apt-fails")" >&2
    exit 100
fi
for word in "$@"; do
    case $word in -*|install|update|DPkg::*|env|DEBIAN_FRONTEND=*) ;; *) echo "Setting up $word ...";; esac
done
""",
    "sudo": r"""#!/bin/bash
echo "sudo $*" >>"$STANDIN/calls.log"
exec "$@"
""",
    "id": r"""#!/bin/bash
[ "$1" = -u ] && { cat "$STANDIN/uid"; exit 0; }
exec /usr/bin/id "$@"
""",
    # Notes the classes asked for (chrt, nice, ionice) and runs the command
    # they end with in the test's own: on a busy machine the idle classes
    # would leave the test waiting minutes for an idle core or disk.
    "chrt": r"""#!/bin/bash
echo "chrt $*" >>"$STANDIN/calls.log"
exec "${@: -1}"
""",
    "cmake": r"""#!/bin/bash
echo "cmake $*" >>"$STANDIN/calls.log"
""",
    # ctest --preset P: prints what ctest-P.out holds and exits with the
    # status in ctest-P.status; LastTest-P.log becomes CTest's record. It
    # first waits, for four minutes at most, for the file ctest-P.waits names,
    # and marks its end with ctest-P.done.
    "ctest": r"""#!/bin/bash
echo "ctest $*" >>"$STANDIN/calls.log"
preset=$2
if [ -e "$STANDIN/ctest-$preset.waits" ]; then
    for _ in $(seq 2400); do [ -e "$(cat "$STANDIN/ctest-$preset.waits")" ] && break; sleep 0.1; done
fi
mkdir -p "build/$preset/Testing/Temporary"
cp "$STANDIN/LastTest-$preset.log" "build/$preset/Testing/Temporary/LastTest.log" 2>/dev/null || true
cat "$STANDIN/ctest-$preset.out" 2>/dev/null || echo "100% tests passed, 0 tests failed out of 3"
touch "$STANDIN/ctest-$preset.done"
exit "$(cat "$STANDIN/ctest-$preset.status" 2>/dev/null || echo 0)"
""",
}


class ScriptsTestCase(unittest.TestCase):
    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp(prefix="scripts-test-"))
        self.addCleanup(shutil.rmtree, self.tmp)
        self.project = self.tmp / "project"
        (self.project / "scripts").mkdir(parents=True)
        for name in SCRIPTS:
            shutil.copy2(PROJECT / "scripts" / name, self.project / "scripts" / name)
        self.standin = self.tmp / "standin"
        bin_dir = self.standin / "bin"
        bin_dir.mkdir(parents=True)
        for name, text in STANDINS.items():
            path = bin_dir / name
            path.write_text(text)
            path.chmod(0o755)
        (self.standin / "uid").write_text("0\n")
        self.env = {
            "PATH": f"{bin_dir}:{os.environ.get('PATH', '/usr/bin:/bin')}",
            "HOME": str(self.tmp),
            "STANDIN": str(self.standin),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "JOBS": "2",
        }

    def bash(self, script, **env):
        """Runs SCRIPT in bash in the project's copy, with packages.sh sourced."""
        return subprocess.run(
            ["bash", "-c", "set -euo pipefail\nsource scripts/packages.sh\n" + script],
            cwd=self.project, env={**self.env, **env}, capture_output=True, text=True, timeout=120)

    def calls(self):
        path = self.standin / "calls.log"
        return path.read_text().splitlines() if path.exists() else []

    def installed(self, *names):
        (self.standin / "installed.txt").write_text("".join(n + "\n" for n in names))


class InstallStep(ScriptsTestCase):
    def every_list(self):
        """Every package list packages.sh has, by its name: *_packages."""
        listed = self.bash('for list in $(compgen -A arrayvar | grep "_packages$"); do\n'
                           '    [ "$list" = every_package ] || eval "printf \'%s\\\\n\' \\"\\${$list[@]}\\""\n'
                           'done')
        self.assertEqual(listed.returncode, 0, listed.stderr)
        return listed.stdout.split()

    def test_the_test_command_installs_every_package_once_then_runs_the_stages(self):
        wanted = self.every_list()
        self.assertGreater(len(wanted), len(set(wanted)), "the lists are expected to overlap")
        self.assertIn("shellcheck", wanted)
        shutil.copy2(PROJECT / "scripts" / "test", self.project / "scripts" / "test")
        chain = self.project / "scripts" / "chain.py"
        chain.write_text('#!/bin/bash\necho "chain.py $*" >>"$STANDIN/calls.log"\n')
        chain.chmod(0o755)
        run = subprocess.run(["scripts/test", "dev"], cwd=self.project, env=self.env,
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        installs = [c for c in self.calls() if " install " in f" {c} "]
        self.assertEqual(len(installs), 1, self.calls())
        asked = [w for w in installs[0].split() if w in set(wanted)]
        self.assertEqual(sorted(asked), sorted(set(wanted)))
        self.assertEqual(self.calls()[-1], "chain.py dev")
        self.assertIn(f"-- installing {len(set(wanted))} Debian packages\n", run.stdout)
        log = self.project / self.bash(
            f'step_log "installing {len(set(wanted))} Debian packages"').stdout.strip()
        self.assertTrue(log.is_file(), f"no log at {log}")
        self.assertIn(wanted[0], log.read_text())

    def test_what_is_installed_is_not_asked_for(self):
        self.installed("cmake", "g++")
        run = self.bash("ensure_packages cmake g++ ninja-build")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("-- installing 1 Debian package\n", run.stdout)
        self.installed("cmake", "g++", "ninja-build")
        (self.standin / "calls.log").unlink()
        run = self.bash("ensure_packages cmake g++ ninja-build")
        self.assertEqual((run.returncode, self.calls(), run.stdout), (0, [], ""))

    def test_a_failing_install_fails_and_shows_what_apt_said(self):
        (self.standin / "apt-fails").write_text("fonts-hanazono")
        run = self.bash("ensure_packages cmake fonts-hanazono || exit 9\necho carried on")
        self.assertEqual(run.returncode, 9, run.stdout)
        self.assertNotIn("carried on", run.stdout)
        self.assertIn("E: Unable to locate package fonts-hanazono", run.stderr)
        self.assertIn("-- failed: installing 2 Debian packages", run.stderr)

    def test_sudo_is_used_only_when_not_root(self):
        for uid, through_sudo in (("0", False), ("1000", True)):
            with self.subTest(uid=uid):
                (self.standin / "uid").write_text(uid + "\n")
                (self.standin / "calls.log").unlink(missing_ok=True)
                run = self.bash("ensure_packages cmake")
                self.assertEqual(run.returncode, 0, run.stderr)
                apt = [c for c in self.calls() if c.startswith(("sudo", "apt-get"))]
                self.assertEqual(any(c.startswith("sudo ") for c in apt), through_sudo, apt)
                self.assertTrue(any(c.startswith("apt-get") and " install " in c for c in apt), apt)


class Step(ScriptsTestCase):
    def test_step_returns_the_status_of_what_it_ran(self):
        cases = [
            ("a command that fails", "step t bash -c 'exit 3'", 3),
            ("a command that passes", "step t true", 0),
            # A function fails at its first failing command, as if set -e held.
            ("a function that fails midway", "f() { false; echo after; }\nstep t f", 1),
            ("a function whose command fails in a pipe", "f() { false | cat; true; }\nstep t f", 1),
            # Inside $(...) too: the helper called for its output stops.
            ("a function whose command substitution fails",
             "f() { x=$(false; echo after); echo \"$x\"; }\nstep t f", 1),
            ("a function that passes", "f() { true; echo done; }\nstep t f", 0),
        ]
        for name, script, expected in cases:
            for how in ("alone", "behind ||", "in if"):
                with self.subTest(name, how=how):
                    lines = script.splitlines()
                    call = lines[-1]
                    if how == "behind ||":
                        call = f"status=0; {call} || status=$?; exit $status"
                    elif how == "in if":
                        call = f"if {call}; then exit 0; else exit $?; fi"
                    run = self.bash("\n".join(lines[:-1] + [call]))
                    self.assertEqual(run.returncode, expected, run.stdout + run.stderr)
                    if expected:
                        self.assertIn("-- failed: t", run.stderr)
                    self.assertNotIn("after", run.stdout + run.stderr)

    def test_a_function_step_sees_the_scripts_functions_and_variables(self):
        run = self.bash('helper() { echo "helped $1"; }\nwhere=somewhere\n'
                        'f() { helper "$where"; }\nVERBOSE=1 step t f')
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("helped somewhere", run.stdout)

    def test_how_far_a_step_has_come_is_read_from_any_log(self):
        # As the progress line reads it: in a subshell with set -e, where a
        # search that finds nothing must not end it.
        cases = [
            ("ninja's last step", "$ cmake\n[1/9] a\n[5/9] b\n", "step 5/9"),
            ("apt's packages", "$ apt-get\n3 upgraded, 12 newly installed, 0 to remove\n"
             "Setting up a\nSetting up b\n", "2 of 12 packages set up"),
            ("neither", "$ makensis\nfirst\nsecond\n", "2 lines of output"),
        ]
        for name, log, expected in cases:
            with self.subTest(name):
                (self.tmp / "step.log").write_text(log.replace("\\n", "\n"))
                run = self.bash(f'shopt -s inherit_errexit\necho "[$(step_how_far {self.tmp}/step.log)]"')
                self.assertEqual((run.returncode, run.stdout.strip()), (0, f"[{expected}]"), run.stderr)

    def test_any_title_gets_a_short_log_of_its_own(self):
        long_title = "installing " + " ".join(f"package-{n:03}-with-a-long-name" for n in range(60))
        run = self.bash(f'step "{long_title}" true\nstep_log "{long_title}"\n'
                        f'step_log "{long_title} more"')
        self.assertEqual(run.returncode, 0, run.stderr)
        first, second = run.stdout.splitlines()[-2:]
        self.assertLessEqual(len(pathlib.Path(first).name), 100)
        self.assertNotEqual(first, second)
        log = self.project / first
        self.assertTrue(log.is_file(), run.stdout)
        self.assertTrue(log.read_text().startswith("$ true"))


class Cache(ScriptsTestCase):
    # A builder that notes each run and puts a file into its entry, or fails.
    BUILDER = """source scripts/cache.sh
build() { echo "built into $1" >>"$STANDIN/builds.log"; mkdir -p "$1"; [ "$3" = fail ] && return 1; echo x >"$1/made"; }
"""

    # The same builder, holding the lock until another run says it waits for
    # it (in a file out-* of the stand-ins' folder), a minute at most.
    HOLDING = BUILDER.replace('mkdir -p "$1";', r"""mkdir -p "$1";
for _ in $(seq 600); do grep -qs "waiting for the thing" "$STANDIN"/out-* && break; sleep 0.1; done;""")

    def start(self, builder, outcome, name, **env):
        """Starts a build of the thing, its output into out-NAME."""
        out = open(self.standin / f"out-{name}", "w")
        self.addCleanup(out.close)
        return subprocess.Popen(
            ["bash", "-c", "set -euo pipefail\nsource scripts/packages.sh\n"
             f"{builder}cached_build thing-1.0 abc 'the thing' build {outcome}"],
            cwd=self.project, env={**self.env, "BOREDEPTH_CACHE": str(self.tmp / "cache"), **env},
            stdout=out, stderr=subprocess.STDOUT)

    def output(self, name):
        return (self.standin / f"out-{name}").read_text()

    def builds(self):
        log = self.standin / "builds.log"
        return log.read_text().splitlines() if log.exists() else []

    def test_an_entry_is_built_once_and_then_taken_from_the_cache(self):
        cache = self.tmp / "cache"
        for _ in range(2):
            result = self.bash(self.BUILDER + 'cached_build thing-1.0 abc "the thing" build ok; echo "at $cached"',
                               BOREDEPTH_CACHE=str(cache))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn(f"at {cache}/thing-1.0-abc", result.stdout)
        self.assertEqual(self.builds(), [f"built into {cache}/thing-1.0-abc"])
        self.assertIn("the thing from the cache", result.stdout)
        self.assertTrue((cache / "thing-1.0-abc" / ".complete").exists())
        # Its scratch folder is gone; its lock is one per name, not per key.
        self.assertEqual(sorted(p.name for p in cache.iterdir()), ["thing-1.0-abc", "thing.lock"])

    def test_a_failed_build_is_built_again_by_the_next_run(self):
        cache = self.tmp / "cache"
        failed = self.bash(self.BUILDER + 'cached_build thing-1.0 abc "the thing" build fail',
                           BOREDEPTH_CACHE=str(cache))
        self.assertNotEqual(failed.returncode, 0)
        self.assertFalse((cache / "thing-1.0-abc" / ".complete").exists())
        again = self.bash(self.BUILDER + 'cached_build thing-1.0 abc "the thing" build ok',
                          BOREDEPTH_CACHE=str(cache))
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(len(self.builds()), 2)
        self.assertTrue((cache / "thing-1.0-abc" / "made").exists())

    def test_two_runs_at_once_build_it_once(self):
        runs = [self.start(self.HOLDING, "ok", str(n)) for n in range(2)]
        for run in runs:
            run.wait(timeout=120)
        outputs = [self.output(str(n)) for n in range(2)]
        self.assertEqual([run.returncode for run in runs], [0, 0], outputs)
        self.assertEqual(len(self.builds()), 1, outputs)
        # The one that waited said so, rather than hang without a word.
        waited = [out for out in outputs if "waiting for the thing, which another build is making" in out]
        self.assertEqual(len(waited), 1, outputs)
        self.assertIn("the thing from the cache", waited[0])

    def test_a_run_whose_other_build_failed_builds_it_and_names_that_log(self):
        first = self.start(self.HOLDING, "fail", "first")
        # The second starts once the first holds the lock.
        for _ in range(600):
            if self.builds():
                break
            time.sleep(0.1)
        second = self.start(self.BUILDER, "ok", "second",
                            BOREDEPTH_AHEAD_LOG=str(self.project / "build" / "logs" / "ahead.log"))
        second.wait(timeout=120)
        first.wait(timeout=120)
        self.assertNotEqual(first.returncode, 0)
        self.assertEqual(second.returncode, 0, self.output("second"))
        self.assertIn("-- the other build of the thing did not complete; building it here"
                      " (if it was the build ahead, its log is build/logs/ahead.log)", self.output("second"))
        self.assertTrue((self.tmp / "cache" / "thing-1.0-abc" / "made").exists())

    def test_a_builder_that_fails_midway_is_not_kept_even_behind_or(self):
        # Behind ||, bash runs a function with set -e off: the builder's
        # failing first command would be passed over and its entry kept.
        cache = self.tmp / "cache"
        halfway = """source scripts/cache.sh
build() { mkdir -p "$1"; false; echo x >"$1/made"; }
"""
        result = self.bash(halfway + 'cached_build thing-1.0 abc "the thing" build || { echo "failed: $?"; exit 0; }\n'
                           'echo carried on', BOREDEPTH_CACHE=str(cache))
        self.assertIn("failed: 1", result.stdout, result.stdout + result.stderr)
        self.assertNotIn("carried on", result.stdout)
        self.assertFalse((cache / "thing-1.0-abc" / ".complete").exists())
        self.assertFalse((cache / "thing-1.0-abc" / "made").exists())

    def test_entries_of_other_keys_unused_for_two_weeks_are_removed(self):
        cache = self.tmp / "cache"
        for key, days in (("old", 20), ("recent", 3)):
            (cache / f"thing-1.0-{key}").mkdir(parents=True)
            used = cache / f"thing-1.0-{key}" / ".used"
            used.touch()
            past = time.time() - days * 86400
            os.utime(used, (past, past))
        result = self.bash(self.BUILDER + 'cached_build thing-1.0 abc "the thing" build ok',
                           BOREDEPTH_CACHE=str(cache))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(p.name for p in cache.iterdir()),
                         ["thing-1.0-abc", "thing-1.0-recent", "thing.lock"])

    def test_a_stopped_build_leaves_no_scratch_folder_behind(self):
        cache = self.tmp / "cache"
        stopped = cache / "thing-1.0-build.a1b2c3"
        (stopped / "src").mkdir(parents=True)
        (cache / "thing-1.0-abc").mkdir()
        result = self.bash(self.BUILDER + 'cached_build thing-1.0 abc "the thing" build ok',
                           BOREDEPTH_CACHE=str(cache))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(p.name for p in cache.iterdir()), ["thing-1.0-abc", "thing.lock"])


# Wine as the installer parts call it: reg export writes an empty export,
# and cmd /c BATCH writes the exit code in the file code into the status file
# the batch names, as cmd's %ERRORLEVEL% would.
# A key's export is what registry/KEY holds (its backslashes as _), in
# UTF-16 as reg writes it; with reg-fails, reg fails whatever it is asked.
# A batch file run by cmd, or by cmd in a Wine desktop as wine_run.sh does,
# writes the exit code that the file code holds where it says.
STANDIN_WINE = r"""#!/bin/bash
echo "wine $*" >>"$STANDIN/calls.log"
unix() { local path=${1#Z:}; printf '%s' "${path//\\//}"; }
batch() {
    status=$(sed -n 's/^> "\(.*\)" echo %ERRORLEVEL%\r$/\1/p' "$(unix "$1")")
    cat "$STANDIN/code" >"$(unix "$status")"
}
key=$STANDIN/registry/${3//\\/_}
case "$1 $2" in
    "reg export")
        [ ! -e "$STANDIN/reg-fails" ] && [ -e "$key" ] || exit 1
        iconv -f UTF-8 -t UTF-16 "$key" >"$4" ;;
    "reg query") [ ! -e "$STANDIN/reg-fails" ] && [ -e "$key" ] ;;
    "reg import") cp "$(unix "$3")" "$STANDIN/imported.reg" ;;
    "cmd /c") batch "$3" ;;
    explorer\ /desktop=*)
        # With launch-fails holding N, the first N starts fail as Wine's do.
        failed=$(cat "$STANDIN/launches-failed" 2>/dev/null || echo 0)
        if [ "$failed" -lt "$(cat "$STANDIN/launch-fails" 2>/dev/null || echo 0)" ]; then
            echo $((failed + 1)) >"$STANDIN/launches-failed"
            echo "ShellExecuteEx failed: Internal error."
            exit 0
        fi
        [ "$3 $4" = "cmd /c" ] && batch "$5" ;;
    *) exit 1 ;;
esac
"""

# msiinfo export MSI Property, the stand-in MSI a file holding its upgrade
# code or nothing; no such file fails, as msiinfo does.
STANDIN_MSIINFO = r"""#!/bin/bash
[ "$1 $3" = "export Property" ] && [ -e "$2" ] || exit 1
printf 'Property\tValue\r\n'
[ ! -s "$2" ] || printf 'UpgradeCode\t%s\r\n' "$(cat "$2")"
"""


class PackageCheck(ScriptsTestCase):
    def test_without_root_the_check_beside_another_install_skips(self):
        for path in ("tests/package/run_beside_install.sh", "tests/common/launcher.sh", "scripts/xvfb.sh"):
            (self.project / path).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(PROJECT / path, self.project / path)
        (self.standin / "uid").write_text("1000\n")
        check = self.project / "tests/package/check_package.sh"
        # The check alone: its own pass, its skip of the install, its failure.
        for status, expected in ((0, 77), (77, 77), (1, 1)):
            with self.subTest(check=status):
                check.write_text(f"#!/bin/bash\nexit {status}\n")
                check.chmod(0o755)
                run = subprocess.run(["bash", str(self.project / "tests/package/run_beside_install.sh"), "build"],
                                     cwd=self.tmp, env=self.env, capture_output=True, text=True, timeout=60)
                self.assertEqual(run.returncode, expected, run.stdout + run.stderr)
                self.assertNotIn("PASS", run.stdout)


class WineLib(ScriptsTestCase):
    def setUp(self):
        super().setUp()
        for path in ("tests/windows/wine_lib.sh", "tests/windows/changes_lib.sh", "tests/windows/apps_lib.sh",
                     "tests/common/launcher.sh", "scripts/xvfb.sh"):
            (self.project / path).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(PROJECT / path, self.project / path)
        wine = self.standin / "bin" / "wine"
        wine.write_text(STANDIN_WINE)
        wine.chmod(0o755)
        self.registry = self.standin / "registry"
        self.registry.mkdir()
        for key in ("HKLM_Software", "HKCU_Software"):
            (self.registry / key).write_text(f"Windows Registry Editor Version 5.00\r\n\r\n[{key}]\r\n")

    def part(self, body):
        """Runs BODY as a part does, with a drive of its own."""
        part = self.project / "tests/windows/parts/part.sh"
        part.parent.mkdir(parents=True, exist_ok=True)
        part.write_text('#!/usr/bin/env bash\nset -euo pipefail\nshopt -s inherit_errexit\n'
                        'source "$(dirname "$0")/../wine_lib.sh"\n'
                        'source "$(dirname "$0")/../changes_lib.sh"\n'
                        'source "$(dirname "$0")/../apps_lib.sh"\n'
                        'new_work_dir\ndrive=$work/drive_c\nmkdir -p "$drive"\n' + body + '\necho carried on\n')
        return subprocess.run(["bash", str(part)], cwd=self.tmp, env=self.env, capture_output=True,
                              text=True, timeout=60)

    def test_a_failure_inside_the_library_names_the_library_and_its_line(self):
        library = (self.project / "tests/windows/changes_lib.sh").read_text().splitlines()
        line = next(n for n, text in enumerate(library, 1) if text.strip().startswith('find "$drive"'))
        run = self.part('drive=$PWD/no-drive\nsnapshot "$PWD/before"')
        self.assertNotEqual(run.returncode, 0)
        self.assertNotIn("carried on", run.stdout)
        self.assertIn(f"FAIL: line {line} of changes_lib.sh: ", run.stderr)

    def test_success_is_the_whole_windows_exit_code_not_its_low_byte(self):
        # 0xC0000100 ends in 00: wine's own exit code would read it as 0.
        for code, passes in (("0", True), ("-1073741568", False), ("2", False)):
            with self.subTest(code=code):
                (self.standin / "code").write_text(code + "\r\n")
                run = self.part('succeeds "the silent setup" "$work/setup.exe" /S')
                self.assertEqual("carried on" in run.stdout, passes, run.stdout + run.stderr)
                if not passes:
                    self.assertIn(f"FAIL: the silent setup ended with exit code {code}", run.stderr)

    def test_a_registry_that_cannot_be_read_fails_and_a_change_to_it_is_seen(self):
        # Both hives always exist: reg failing on them is no empty hive.
        (self.standin / "reg-fails").touch()
        run = self.part('snapshot "$work/before"')
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("FAIL: Wine's reg could not export HKLM\\Software", run.stderr)
        (self.standin / "reg-fails").unlink()
        for change, hive in (("left", "HKCU"), ("removed", "HKLM")):
            with self.subTest(change):
                key = self.registry / f"{hive}_Software"
                before = key.read_text()
                after = before + '"Left"="behind"\r\n' if change == "left" else before.replace(f"[{hive}_Software]", "")
                run = self.part(f'snapshot "$work/before"\nprintf %s {shlex.quote(after)} >{key}\n'
                                'unchanged_since "$work/before" "the uninstall"')
                key.write_text(before)
                self.assertNotIn("carried on", run.stdout)
                self.assertIn(f"FAIL: the uninstall left or removed registry keys or values in {hive.lower()}",
                              run.stderr)
        run = self.part('snapshot "$work/before"\nunchanged_since "$work/before" "nothing"')
        self.assertIn("carried on", run.stdout, run.stderr)

    def test_an_uninstall_key_that_is_not_there_is_no_entry(self):
        run = self.part('found=$(entries)\necho "entries: [$found]"')
        self.assertIn("entries: []", run.stdout, run.stderr)

    def test_a_refusal_is_the_whole_windows_exit_code(self):
        # 1603 and 67 share the low byte; so do 2 and 258.
        for code, expected, passes in (("1603", "1603", True), ("67", "1603", False), ("2", "2", True),
                                       ("258", "2", False), ("0", "2", False)):
            with self.subTest(code=code, expected=expected):
                (self.standin / "code").write_text(code + "\r\n")
                run = self.part(f'refused "the setup over itself" {expected} "$work/setup.exe" /S')
                self.assertEqual("carried on" in run.stdout, passes, run.stdout + run.stderr)
                if not passes:
                    self.assertIn(f"FAIL: the setup over itself ended with exit code {code}, not {expected}",
                                  run.stderr)

    def test_the_windows_tests_emulator_gives_the_whole_exit_code(self):
        shutil.copy2(PROJECT / "tests/windows/wine_run.sh", self.project / "tests/windows/wine_run.sh")
        prefix = self.tmp / "prefix"
        prefix.mkdir()
        (prefix / "system.reg").touch()
        # 256 and a crash's 0xC0000100 end in a zero byte.
        for code, status in (("0", 0), ("3", 3), ("256", 1), ("-1073741568", 1)):
            with self.subTest(code=code):
                (self.standin / "code").write_text(code + "\r\n")
                run = subprocess.run(["bash", str(self.project / "tests/windows/wine_run.sh"),
                                      str(self.tmp / "core_tests.exe")], cwd=self.tmp,
                                     env={**self.env, "WINEPREFIX": str(prefix)},
                                     capture_output=True, text=True, timeout=120)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
        # Wine failing to start the program is tried again, twice at most.
        (self.standin / "code").write_text("0\r\n")
        for fails, status in ((1, 0), (2, 0), (3, 1)):
            with self.subTest(launch_fails=fails):
                (self.standin / "launch-fails").write_text(f"{fails}\n")
                (self.standin / "launches-failed").unlink(missing_ok=True)
                run = subprocess.run(["bash", str(self.project / "tests/windows/wine_run.sh"),
                                      str(self.tmp / "core_tests.exe")], cwd=self.tmp,
                                     env={**self.env, "WINEPREFIX": str(prefix)},
                                     capture_output=True, text=True, timeout=300)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
        (self.standin / "launch-fails").unlink()
        (prefix / "system.reg").unlink()
        run = subprocess.run(["bash", str(self.project / "tests/windows/wine_run.sh"), "core_tests.exe"],
                             cwd=self.tmp, env={**self.env, "WINEPREFIX": str(prefix)},
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 77, run.stdout + run.stderr)
        self.assertIn("SKIP: the shared Wine prefix", run.stdout)

    def test_a_prefix_that_does_not_boot_stops_the_part(self):
        # wineboot's status, then wineserver -w's.
        for codes, status in (((0, 0), 0), ((1, 0), 77), ((0, 1), 77)):
            with self.subTest(codes=codes):
                for tool, code in zip(("wineboot", "wineserver"), codes):
                    standin = self.standin / "bin" / tool
                    standin.write_text(f"#!/bin/bash\nexit {code}\n")
                    standin.chmod(0o755)
                run = self.part('WINEPREFIX=$work/prefix boot_prefix')
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                self.assertEqual("carried on" in run.stdout, status == 0, run.stdout)
                if status:
                    self.assertIn("SKIP: Wine cannot start here (status 1)", run.stdout)

    def test_a_crash_fails_the_part_with_what_wine_s_debugger_said(self):
        wineserver = self.standin / "bin" / "wineserver"
        wineserver.write_text("#!/bin/bash\nexit 0\n")
        wineserver.chmod(0o755)
        for crash, passes in (("", True), ("Unhandled exception: page fault in bore-depth.exe\n", False)):
            with self.subTest(crashed=bool(crash)):
                run = self.part(f'export WINEPREFIX=$work/prefix\nboot_prefix\nprintf %s {shlex.quote(crash)}'
                                ' >"$WINEPREFIX/crashes.log"\nsettled')
                self.assertEqual("carried on" in run.stdout, passes, run.stdout + run.stderr)
                if not passes:
                    self.assertIn("page fault in bore-depth.exe", run.stderr)
                    self.assertIn("FAIL: a Windows program crashed under Wine", run.stderr)
        # Where the debugger writes, without its dialog, in the form reg imports.
        imported = (self.standin / "imported.reg").read_text()
        self.assertIn('"Auto"="1"', imported)
        self.assertIn('"ShowCrashDialog"=dword:00000000', imported)
        self.assertRegex(imported, r'winedbg\.exe --auto %ld %ld >>Z:(\\\\[^\\"]+)+\\\\prefix\\\\crashes\.log 2>&1"')

    def test_every_prefix_a_part_makes_is_booted_so_that_a_failed_boot_stops_it(self):
        # By hand, a failed wineboot behind && passed unseen.
        booted_by_hand = [str(path.relative_to(PROJECT)) for path in (PROJECT / "tests/windows/parts").glob("*.sh")
                          if "wineboot" in path.read_text()]
        self.assertEqual(booted_by_hand, [])

    def test_an_unchecked_signature_is_a_skip_not_a_pass(self):
        shutil.copy2(PROJECT / "tests/windows/setup_lib.sh", self.project / "tests/windows/setup_lib.sh")
        run = self.part('source "$(dirname "$0")/../setup_lib.sh"\n'
                        'BOREDEPTH_SIGNER_CERTIFICATE= check_uninstaller_signed "$work"')
        self.assertEqual(run.returncode, 77, run.stdout + run.stderr)
        self.assertIn("SKIP: no signer certificate", run.stdout)

    def test_the_quiet_uninstall_stops_where_the_entry_cannot_be_read(self):
        shutil.copy2(PROJECT / "tests/windows/setup_lib.sh", self.project / "tests/windows/setup_lib.sh")
        run = self.part('source "$(dirname "$0")/../setup_lib.sh"\nquiet_uninstall "$work/installed"')
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("FAIL: before uninstalling: 0 entries in Apps & features, not one", run.stderr)
        # Nothing but reading the registry: no uninstaller run by an empty name.
        self.assertEqual([call for call in self.calls() if not call.startswith("wine reg ")], [])

    def test_msis_replace_each_other_only_by_one_upgrade_code_they_both_carry(self):
        msiinfo = self.standin / "bin" / "msiinfo"
        msiinfo.write_text(STANDIN_MSIINFO)
        msiinfo.chmod(0o755)
        code = "{D3A1C5E2-0000-4000-8000-00000000B0DE}"
        for ours, theirs, failure in (
                (code, code, None),
                ("", "", "the MSIs: ours.msi has no upgrade code"),
                (code, "{D3A1C5E2-0000-4000-8000-00000000FFFF}", "the MSIs have other upgrade codes"),
                (code, "", "the MSIs have other upgrade codes"),
                # No MSI to read: msiinfo fails.
                (code, None, None)):
            with self.subTest(ours=ours, theirs=theirs):
                (self.tmp / "ours.msi").write_text(ours)
                (self.tmp / "theirs.msi").unlink(missing_ok=True)
                if theirs is not None:
                    (self.tmp / "theirs.msi").write_text(theirs)
                run = self.part('same_upgrade_code ours.msi theirs.msi "the MSIs"')
                match = bool(ours) and theirs == ours
                self.assertEqual("carried on" in run.stdout, match, run.stdout + run.stderr)
                self.assertEqual(run.returncode == 0, match, run.stderr)
                if failure:
                    self.assertIn(f"FAIL: {failure}", run.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
