#!/usr/bin/python3
"""The test command's own failures: what scripts/chain.py makes of CTest's
report (on a small project CTest really runs), of a step that fails, of a
skip under CI, of its progress lines, and how it stops the build ahead."""
import io
import json
import os
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
from unittest import mock

PROJECT = pathlib.Path(__file__).resolve().parents[2]
# No bytecode beside the scripts: the test writes nothing into the clone.
sys.dont_write_bytecode = True
sys.path.insert(0, str(PROJECT / "scripts"))
import chain  # noqa: E402 (scripts/chain.py, found through the path above)

# One test of each outcome, the skipping one marked as the project's are.
SMALL_PROJECT = """cmake_minimum_required(VERSION 3.25)
project(small NONE)
enable_testing()
include("{skippable}")
add_test(NAME passes COMMAND true)
add_test(NAME fails COMMAND sh -c "echo broken; exit 1")
add_test(NAME skips COMMAND sh -c "echo 'SKIP: no display'; exit 77")
skippable_tests(skips)
add_test(NAME missing COMMAND "${{CMAKE_CURRENT_SOURCE_DIR}}/no-such-program")
add_test(NAME setup_fails COMMAND false)
add_test(NAME needs_the_setup COMMAND true)
set_tests_properties(setup_fails PROPERTIES FIXTURES_SETUP prefix)
set_tests_properties(needs_the_setup PROPERTIES FIXTURES_REQUIRED prefix)
"""


class CtestReport(unittest.TestCase):
    """A small project configured through presets that take the skip rule
    from the project's own, and run by CTest."""

    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp(prefix="chain-test-"))
        self.addCleanup(shutil.rmtree, self.tmp)
        (self.tmp / "CMakeLists.txt").write_text(
            SMALL_PROJECT.format(skippable=PROJECT / "tests" / "skippable.cmake"))
        ours = json.loads((PROJECT / "CMakePresets.json").read_text())
        base = next(p for p in ours["configurePresets"] if p["name"] == "base")
        presets = {
            "version": 6,
            "configurePresets": [{"name": "small", "binaryDir": "${sourceDir}/build",
                                  "cacheVariables": {"BOREDEPTH_SKIP_FAILS":
                                                     base["cacheVariables"]["BOREDEPTH_SKIP_FAILS"]}}],
            "testPresets": [{"name": "small", "configurePreset": "small",
                             "output": {"outputJUnitFile": "junit.xml"}}],
        }
        (self.tmp / "CMakePresets.json").write_text(json.dumps(presets))

    def outcomes(self, ci):
        env = {k: v for k, v in os.environ.items() if k != "CI"}
        if ci is not None:
            env["CI"] = ci
        configured = subprocess.run(["cmake", "--preset", "small"], cwd=self.tmp, env=env,
                                    capture_output=True, text=True)
        self.assertEqual(configured.returncode, 0, configured.stdout + configured.stderr)
        subprocess.run(["ctest", "--preset", "small"], cwd=self.tmp, env=env, capture_output=True)
        return dict(chain.junit_results(self.tmp / "build" / "junit.xml"))

    def test_a_skip_counts_failed_wherever_ci_is_set_as_ci_systems_set_it(self):
        for ci, skip in ((None, "skipped"), ("", "skipped"), ("false", "skipped"), ("0", "skipped"),
                         ("true", "failed"), ("1", "failed"), ("yes", "failed")):
            with self.subTest(CI=ci):
                # What CTest could not start has failed, whatever CI says.
                self.assertEqual(self.outcomes(ci), {"passes": "passed", "fails": "failed", "skips": skip,
                                                     "missing": "failed", "setup_fails": "failed",
                                                     "needs_the_setup": "failed"})

    def test_each_failed_or_skipped_test_is_named_with_a_command_that_runs_it_alone(self):
        lines, failed, skipped = chain.summary("small", list(self.outcomes(None).items()))
        self.assertEqual(lines[0], "1 of 6 tests passed, 4 failed, 1 skipped")
        self.assertEqual((failed, skipped), (["fails", "missing", "setup_fails", "needs_the_setup"], ["skips"]))
        for name, line in (("fails", lines[1]), ("skips", lines[5])):
            command = line.split("(", 1)[1].removesuffix(" runs it alone)")
            alone = subprocess.run(shlex.split(command), cwd=self.tmp, capture_output=True, text=True)
            self.assertIn("out of 1\n", alone.stdout, line)
            self.assertIn(f" {name} ", alone.stdout, line)

    def test_a_stage_whose_tests_fail_is_summed_up_and_then_fails(self):
        self.outcomes(None)
        run = chain.Chain(["small"], dict(os.environ))
        out = io.StringIO()
        with mock.patch("sys.stdout", out), mock.patch("sys.stderr", io.StringIO()):
            with self.assertRaises(chain.StepFailed):
                run.run_tests("small", ["ctest", "--test-dir", str(self.tmp / "build"),
                                        "--output-junit", "junit.xml"],
                              time.monotonic(), junit=self.tmp / "build" / "junit.xml")
        self.assertIn("== small: 1 of 6 tests passed, 4 failed, 1 skipped", out.getvalue())
        self.assertEqual((run.failed, run.skipped), (["fails", "missing", "setup_fails", "needs_the_setup"],
                                                     ["skips"]))


class ExpectedTests(unittest.TestCase):
    """A stage knows its tests from the tree, not from its CMake files."""

    def test_a_stage_without_a_test_it_should_have_fails_naming_it(self):
        tmp = pathlib.Path(tempfile.mkdtemp(prefix="chain-expected-"))
        self.addCleanup(shutil.rmtree, tmp)
        for name in ("tests/ui/flow_test.cpp", "tests/ui/reference_images_test.cpp",
                     "tests/windows/parts/pass.sh", "tests/windows/parts/faces.sh"):
            (tmp / name).parent.mkdir(parents=True, exist_ok=True)
            (tmp / name).touch()
        expected = chain.expected_tests("windows", tmp)
        self.assertLessEqual({"flow_test", "windows_pass", "windows_faces", "core_tests"}, expected)
        self.assertNotIn("reference_images_test", expected)
        self.assertIn("reference_images_test", chain.expected_tests("dev", tmp))
        for dropped in (None, "windows_faces", "flow_test"):
            with self.subTest(dropped=dropped):
                junit, written = tmp / "junit.xml", tmp / "written.xml"
                written.write_text("<testsuite>" + "".join(
                    f'<testcase name="{name}" status="run"/>' for name in sorted(expected) if name != dropped)
                    + "</testsuite>")
                run = chain.Chain(["windows"], dict(os.environ))
                out = io.StringIO()
                with mock.patch.object(chain, "ROOT", tmp), mock.patch("sys.stdout", out):
                    run.run_tests("windows", ["cp", str(written), str(junit)], time.monotonic(), junit=junit)
                self.assertEqual(run.failed, [dropped] if dropped else [])
                if dropped:
                    self.assertIn(f"{len(expected) - 1} of {len(expected) - 1} tests passed, 1 missing", out.getvalue())
                    self.assertIn(f"   missing: {dropped} (the stage should run it", out.getvalue())
                self.assertEqual(run.verdict()[0], 1 if dropped else 0)

    def test_the_project_s_stages_expect_what_the_tree_holds(self):
        windows = chain.expected_tests("windows")
        for part in ("windows_pass", "windows_faces", "windows_msi", "windows_setup", "windows_screens"):
            self.assertIn(part, windows)
        self.assertIn("flow_test", chain.expected_tests("asan"))


class Verdict(unittest.TestCase):
    def test_a_skip_fails_the_run_only_under_ci(self):
        for ci, failed, skipped, status in (("", [], ["monkey_test"], 0), ("1", [], ["monkey_test"], 1),
                                            ("true", [], ["monkey_test"], 1), ("", ["flow_test"], [], 1),
                                            ("true", [], [], 0)):
            with self.subTest(CI=ci, failed=failed, skipped=skipped):
                run = chain.Chain(["dev"], {"CI": ci})
                run.failed, run.skipped = failed, skipped
                got, line = run.verdict()
                self.assertEqual(got, status, line)
                self.assertEqual(line.startswith("== every stage"), not failed and not skipped, line)
                if skipped and not failed and status == 0:
                    self.assertIn("BUT 1 NEVER RAN: monkey_test", line)


class Jobs(unittest.TestCase):
    def test_jobs_are_the_cores_the_run_may_use_unless_given(self):
        for given, cores, jobs in ((None, {0, 1}, "2"), ("6", {0, 1}, "6"), (None, set(range(15)), "15")):
            with self.subTest(JOBS=given, cores=len(cores)):
                with mock.patch.object(chain.os, "sched_getaffinity", return_value=cores):
                    environment = {} if given is None else {"JOBS": given}
                    run = chain.Chain(["dev", "windows"], environment)
                self.assertEqual(run.jobs, jobs)
                self.assertEqual(run.parallel(), int(jobs) >= chain.PARALLEL_FROM)


class Progress(unittest.TestCase):
    def test_how_far_reads_the_last_count_of_each_kind(self):
        for name, text, expected in (
            ("ninja", "[1/40] Building a.o\nwarning: [2/9] in a message\n[12/40] Building b.o\n", "step 12/40"),
            ("apt", "0 upgraded, 7 newly installed\nSetting up a ...\nSetting up b ...\n",
             "2 of 7 packages set up"),
            ("ctest", "  1/26 Test  #3: a ....   Passed\n  2/26 Test  #1: b ....   Passed\n",
             "test 2 of 26 done"),
            ("waiting", "-- waiting for Qt, which another build is making\n"
                        "-- waiting for Qt: 3 min; building Qt: still running, step 9/90, 3 min\n",
             "waiting for Qt: 3 min; building Qt: still running, step 9/90, 3 min"),
            ("other", "one\ntwo\n", "2 lines of output"),
        ):
            with self.subTest(name):
                self.assertEqual(chain.how_far(text), expected)


class Step(unittest.TestCase):
    def test_a_failing_step_shows_its_output_and_fails_with_its_status(self):
        tmp = pathlib.Path(tempfile.mkdtemp(prefix="chain-step-"))
        self.addCleanup(shutil.rmtree, tmp)
        for status in (1, 77, 139):
            with self.subTest(status=status):
                err = io.StringIO()
                with mock.patch.object(chain, "ROOT", tmp), mock.patch("sys.stderr", err), \
                        self.assertRaises(chain.StepFailed) as raised:
                    chain.step(f"failing with {status}", ["sh", "-c", f"echo what went wrong; exit {status}"],
                               out=io.StringIO())
                self.assertEqual(raised.exception.status, status)
                self.assertIn("what went wrong", err.getvalue())
                self.assertIn(f"-- failed: failing with {status}", err.getvalue())

    def test_a_step_killed_by_a_signal_fails(self):
        tmp = pathlib.Path(tempfile.mkdtemp(prefix="chain-step-"))
        self.addCleanup(shutil.rmtree, tmp)
        with mock.patch.object(chain, "ROOT", tmp), mock.patch("sys.stderr", io.StringIO()), \
                self.assertRaises(chain.StepFailed) as raised:
            chain.step("killed", ["sh", "-c", "kill -TERM $$"], out=io.StringIO())
        self.assertEqual(raised.exception.status, -15)


def running(pid):
    try:
        state = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except FileNotFoundError:
        return False
    return state != "Z"


class BuildAhead(unittest.TestCase):
    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp(prefix="chain-ahead-"))
        self.addCleanup(shutil.rmtree, self.tmp)

    def test_stopping_ends_the_whole_group_children_and_all(self):
        pids = self.tmp / "pids"
        ahead = chain.Ahead(["bash", "-c", f"sleep 300 & echo $$ $! >{pids}; wait"],
                            self.tmp / "ahead.log", dict(os.environ))
        for _ in range(300):
            if pids.exists() and pids.read_text().strip():
                break
            time.sleep(0.1)
        self.assertTrue(ahead.stop())
        left = [pid for pid in pids.read_text().split() if running(pid)]
        for pid in left:
            os.kill(int(pid), 9)
        self.assertEqual(left, [], "the build ahead outlived its stop")

    def test_a_group_that_ended_and_was_waited_for_is_not_signalled(self):
        ahead = chain.Ahead(["true"], self.tmp / "ahead.log", dict(os.environ))
        ahead.process.wait()
        with mock.patch.object(chain.os, "killpg") as killpg:
            self.assertFalse(ahead.stop())
        killpg.assert_not_called()


class SideBySide(unittest.TestCase):
    """With many jobs the Windows stage runs in a thread beside the others:
    whatever ends either side must end the run as a failure."""

    def run_with(self, failures):
        """What side_by_side raised (None if nothing) and said on stderr."""
        def stage(name):
            if name in failures:
                raise failures[name]
        run = chain.Chain(["dev", "windows"], {"JOBS": "8"})
        self.assertTrue(run.parallel())
        err = io.StringIO()
        with mock.patch.object(run, "stage", side_effect=stage), mock.patch("sys.stdout", io.StringIO()), \
                mock.patch("sys.stderr", err):
            try:
                run.side_by_side()
            except BaseException as raised:  # noqa: B902 (what the run would see)
                return raised, err.getvalue()
        return None, err.getvalue()

    def test_any_exception_of_either_side_reaches_the_run(self):
        for side in ("windows", "dev"):
            for failure in (chain.StepFailed("a step", 1), FileNotFoundError("tools.env"),
                            ElementTree.ParseError("no element found"), OSError("disk full")):
                with self.subTest(side=side, failure=repr(failure)):
                    self.assertIs(self.run_with({side: failure})[0], failure)

    def test_when_both_fail_the_first_side_is_raised_and_the_other_said(self):
        dev, windows = chain.StepFailed("testing (dev)", 1), FileNotFoundError("tools.env")
        raised, said = self.run_with({"dev": dev, "windows": windows})
        self.assertIs(raised, dev)
        self.assertIn("the windows stage failed too: FileNotFoundError('tools.env')", said)

    def test_both_sides_passing_pass(self):
        self.assertEqual(self.run_with({}), (None, ""))


class Stages(unittest.TestCase):
    def test_an_unknown_stage_is_refused_before_anything_runs(self):
        err = io.StringIO()
        with mock.patch("sys.stderr", err), mock.patch.object(chain, "Chain") as runner:
            self.assertEqual(chain.main(["dev", "windos"]), 2)
        runner.assert_not_called()
        self.assertIn("no stage windos", err.getvalue())


if __name__ == "__main__":
    unittest.main(verbosity=2)
