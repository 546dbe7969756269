#!/usr/bin/python3
"""The test command's stages, once scripts/test has installed what they need.

Usage: chain.py [STAGE...], every stage unless named. Each stage is CMake's
and CTest's work (a workflow preset, or for Windows scripts/windows and the
windows presets); this runs them in turn, a line per step, keeps each step's
output in build/logs and shows it when the step fails (VERBOSE=1: always),
and sums up each stage from CTest's JUnit report, with one line per test
that failed or was skipped and the command that runs it alone. With CI set
(true, 1, yes), a skipped test fails the run; CMake's BOREDEPTH_SKIP_FAILS
makes CTest count it failed too. JOBS sets how many compilers and tests run
at once; MONKEY_SEED repeats a monkey test run.
"""

import concurrent.futures
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ElementTree
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[1]
STAGES = {
    "dev": "warnings are errors; the screens, the package and what Orca says, on real clients",
    "asan": "address, leak and undefined-behaviour sanitizers; random user events for two minutes",
    "fuzz": "the calculation under libFuzzer for about a minute",
    "windows": "the Windows program cross-built, signed, and tested under Wine; its release built again, file by file the same",
}


# From this many jobs on, the Windows stage runs beside the others.
PARALLEL_FROM = 8


class StepFailed(Exception):
    def __init__(self, title, status):
        super().__init__(f"{title} ended with status {status}")
        self.status = status


def ci_set(environment):
    """Whether the environment says it is a CI run, as CI systems set it."""
    return environment.get("CI", "").strip().lower() not in ("", "0", "false", "no", "off")


def how_far(text):
    """A few words on how far a step's output says it has come."""
    lines = text.rstrip("\n").splitlines()
    # The cache's lock, held by another build, which says how far it is.
    if lines and lines[-1].startswith("-- waiting for "):
        return lines[-1][3:]
    ninja = re.findall(r"^\[(\d+)/(\d+)\]", text, re.MULTILINE)
    if ninja:
        done, total = ninja[-1]
        return f"step {done}/{total}"
    installing = re.findall(r" (\d+) newly installed", text)
    if installing:
        set_up = len(re.findall(r"^Setting up ", text, re.MULTILINE))
        return f"{set_up} of {installing[-1]} packages set up"
    tests = re.findall(r"^ *(\d+)/(\d+) Test +#", text, re.MULTILINE)
    if tests:
        done, total = tests[-1]
        return f"test {done} of {total} done"
    return f"{text.count(chr(10))} lines of output"


def minutes(seconds):
    seconds = int(seconds)
    return f"{seconds // 60} min {seconds % 60} s" if seconds >= 60 else f"{seconds} s"


def log_path(title):
    """The log of the step of that title: its first words and a checksum."""
    words = re.sub(r"-+", "-", re.sub(r"[^A-Za-z0-9]", "-", title))[:48].rstrip("-")
    return ROOT / "build" / "logs" / f"{words}-{zlib.crc32(title.encode())}.log"


def step(title, command, env=None, out=None):
    """Runs COMMAND with its output in its log; raises StepFailed if it fails."""
    out = out or sys.stdout
    log = log_path(title)
    log.parent.mkdir(parents=True, exist_ok=True)
    verbose = bool(os.environ.get("VERBOSE"))
    print(f"-- {title}", file=out, flush=True)
    with open(log, "w", encoding="utf-8") as sink:
        sink.write("$ " + " ".join(str(part) for part in command) + "\n")
        sink.flush()
        started = time.monotonic()
        process = subprocess.Popen(command, cwd=ROOT, env=env, stdin=subprocess.DEVNULL,
                                   stdout=None if verbose else sink,
                                   stderr=subprocess.STDOUT if not verbose else None)
        done = threading.Event()

        def progress():
            while not done.wait(60):
                far = how_far(log.read_text(encoding="utf-8", errors="replace"))
                print(f"-- {title}: still running, {far}, {minutes(time.monotonic() - started)}",
                      file=out, flush=True)

        watcher = threading.Thread(target=progress, daemon=True)
        if not verbose:
            watcher.start()
        try:
            # wait4, for what the step and all it waited for took of the processors.
            _, raw, usage = os.wait4(process.pid, 0)
            status = process.returncode = os.waitstatus_to_exitcode(raw)
        finally:
            done.set()
            if process.returncode is None:
                process.terminate()
                process.wait()
        took = time.monotonic() - started
        cpu = usage.ru_utime + usage.ru_stime
        sink.write(f"-- {title}: {minutes(took)}, {cpu:.0f} s of processor time\n")
    # Where a slow machine's time goes: every step that took a while says so.
    if took >= 30 and status == 0:
        print(f"-- {title}: done in {minutes(took)}, {cpu:.0f} s of processor time", file=out, flush=True)
    if status != 0:
        if not verbose:
            sys.stderr.write(log.read_text(encoding="utf-8", errors="replace"))
        print(f"-- failed: {title} (output above, and in {log.relative_to(ROOT)})", file=sys.stderr)
        raise StepFailed(title, status)
    return log


def junit_results(path):
    """(name, outcome) for each test of CTest's JUnit report, outcome one of
    passed, failed, skipped. CTest reports every test it did not run as
    skipped; only a skip the test asked for (its SKIP_RETURN_CODE) or a
    disabled test is one. A test CTest could not start (its program not
    there, a fixture it needs failed) has failed."""
    results = []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        skip = case.find("skipped")
        if case.find("failure") is not None or case.find("error") is not None:
            outcome = "failed"
        elif case.get("status") == "disabled":
            outcome = "skipped"
        elif skip is not None or case.get("status") == "notrun":
            asked = skip is not None and (skip.get("message") or "").startswith("SKIP_RETURN_CODE=")
            outcome = "skipped" if asked else "failed"
        else:
            outcome = "passed"
        results.append((case.get("name"), outcome))
    return results


def summary(preset, results):
    """The stage's counts, then a line per test that failed, was skipped, or
    is missing (the stage should have it, and CTest never ran it)."""
    passed = sum(1 for _, outcome in results if outcome == "passed")
    failed = [name for name, outcome in results if outcome == "failed"]
    skipped = [name for name, outcome in results if outcome == "skipped"]
    missing = [name for name, outcome in results if outcome == "missing"]
    ran = len(results) - len(missing)
    head = f"{passed} of {ran} tests passed"
    if failed:
        head += f", {len(failed)} failed"
    if skipped:
        head += f", {len(skipped)} skipped"
    if missing:
        head += f", {len(missing)} missing"
    lines = [head]
    for outcome, names in (("failed", failed), ("skipped", skipped)):
        lines += [f"   {outcome}: {name} (ctest --preset {preset} -R '^{name}$' runs it alone)"
                  for name in names]
    lines += [f"   missing: {name} (the stage should run it, but has no such test)" for name in missing]
    return lines, failed + missing, skipped


# The system tests of the dev stage, and the chain's own.
SYSTEM_TESTS = ("package_check", "package_piuparts", "accessibility_walk", "screen_reader_test",
                "windows_on_screen", "pastes_on_x", "depth_copy_on_x", "held_enter_on_x",
                "typed_at_open_on_x",
                "scripts_test", "chain_test", "shellcheck_test", "versions_test", "release_promises_test")
WINDOWS_TESTS = ("wine_prefix_make", "wine_prefix_remove", "windows_identity", "windows_signatures",
                 "windows_signature_refused", "windows_screen_reader", "release_twice")


def expected_tests(preset, root=None):
    """The tests a stage must run, named here or found in the tree (a screen
    test a file, a Windows part a script), never read from the stage's own
    CMake files: a test dropped from them fails the stage."""
    tests = (root or ROOT) / "tests"
    screens = {path.stem for path in (tests / "ui").glob("*_test.cpp")}
    # Its pictures are of the Linux screens.
    windows_screens = screens - {"reference_images_test"}
    parts = {f"windows_{path.stem}" for path in (tests / "windows" / "parts").glob("*.sh")}
    return {
        "dev": {"core_tests", *screens, *SYSTEM_TESTS},
        "asan": {"core_tests", *screens, "monkey_test"},
        "fuzz": {"fuzz_bore_depth", "fuzz_finding_kept"},
        "windows": {"core_tests", *windows_screens, *parts, *WINDOWS_TESTS},
    }.get(preset, set())


class Ahead:
    """The Windows Qt and Wine 10 built behind the other stages, in the
    scheduler's idle class and a process group of its own."""

    def __init__(self, command, log, environment):
        log.parent.mkdir(parents=True, exist_ok=True)
        with open(log, "w", encoding="utf-8") as sink:
            self.process = subprocess.Popen(
                ["chrt", "--idle", "0", "nice", "-n", "19", "ionice", "-c", "3", "-t", *command],
                cwd=ROOT, env=dict(environment, BOREDEPTH_AHEAD_LOG=str(log)),
                stdin=subprocess.DEVNULL, stdout=sink, stderr=subprocess.STDOUT, process_group=0)

    def stop(self, patience=60):
        """Ends the group, if its leader has not ended and been waited for:
        once it has, the group's number may be another's."""
        if self.process.poll() is not None:
            return False
        group = self.process.pid
        os.killpg(group, signal.SIGTERM)
        deadline = time.monotonic() + patience
        while group_alive(group) and time.monotonic() < deadline:
            time.sleep(0.1)
            if time.monotonic() > deadline - patience / 2:
                kill_group(group, signal.SIGKILL)
        self.process.wait()
        if group_alive(group):
            print(f"-- the build ahead (process group {group}) is still stopping", file=sys.stderr)
        return True


def group_alive(group):
    """Whether a process of the group still runs, zombies aside."""
    for stat in pathlib.Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[2]) == group and fields[0] != "Z":
            return True
    return False


def kill_group(group, sig):
    try:
        os.killpg(group, sig)
    except ProcessLookupError:
        pass


def compiler_cache(environment):
    """ccache for every compiler the stages run, kept beside the Windows Qt
    in the project's cache: a run after another compiles only what changed.
    It hits for a clone at the same path, as the fresh Debian's always is.
    No base folder: ccache would hand the compilers relative paths, which
    the release build's debug information and so its build ID keep, and
    the run's release build is compared with one built without ccache."""
    if not shutil.which("ccache", path=environment.get("PATH")):
        return {}
    root = environment.get("BOREDEPTH_CACHE") or str(
        pathlib.Path(environment.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache") / "bore-depth")
    return {"CMAKE_C_COMPILER_LAUNCHER": "ccache", "CMAKE_CXX_COMPILER_LAUNCHER": "ccache",
            "CCACHE_DIR": str(pathlib.Path(root) / "ccache"), "CCACHE_MAXSIZE": "4G"}


def windows_tools_cached():
    return subprocess.run([ROOT / "scripts" / "windows-tools", "--check"], cwd=ROOT).returncode == 0


class Chain:
    def __init__(self, stages, environment):
        self.stages = stages
        self.environment = environment
        # The cores this run may use (taskset, a container's share), as nproc
        # counts them, not the machine's.
        self.jobs = environment.get("JOBS") or str(len(os.sched_getaffinity(0)))
        self.skipped = []
        self.failed = []
        self.release_lock = threading.Lock()
        self.release_built = False

    def run_tests(self, preset, command, started, junit=None, env=None):
        junit = junit or ROOT / "build" / preset / "junit.xml"
        junit.unlink(missing_ok=True)
        error = None
        try:
            step(f"testing ({preset})", command, env=env or self.environment)
        except StepFailed as failure:
            error = failure
        if not junit.exists():
            raise error or StepFailed(f"testing ({preset})", "no JUnit report")
        results = junit_results(junit)
        ran = {name for name, _ in results}
        results += [(name, "missing") for name in sorted(expected_tests(preset) - ran)]
        lines, failed, skipped = summary(preset, results)
        print(f"== {preset}: {lines[0]}, in {minutes(time.monotonic() - started)}")
        for line in lines[1:]:
            print(line)
        self.failed += failed
        self.skipped += skipped
        if error:
            raise error

    def workflow(self, preset):
        started = time.monotonic()
        step(f"configuring ({preset})", ["cmake", "--preset", preset], env=self.environment)
        step(f"building ({preset})", ["cmake", "--build", "--preset", preset, "--parallel", self.jobs],
             env=self.environment)
        if preset != "release":
            self.run_tests(preset, ["ctest", "--preset", preset, "--parallel", self.jobs], started)

    def windows(self):
        started = time.monotonic()
        with tempfile.TemporaryDirectory() as scratch:
            tools = pathlib.Path(scratch) / "tools.env"
            # The Qt, built once, would only crowd the compiler cache.
            step("the Windows Qt and Wine 10 (from the cache, or built)",
                 [ROOT / "scripts" / "windows-tools", "--env", tools],
                 env=dict(self.environment, JOBS=self.jobs, CCACHE_DISABLE="1"))
            environment = dict(self.environment, JOBS=self.jobs)
            for line in tools.read_text().splitlines():
                name, _, value = line.partition("=")
                environment[name] = value
            keys = self.signer(pathlib.Path(scratch))
            environment.update(keys)
            # Its own lines: it builds, stages and signs in several steps.
            subprocess.run([ROOT / "scripts" / "windows"], cwd=ROOT, env=environment, check=True)
            step("building the Windows tests",
                 ["cmake", "--build", "--preset", "windows", "--parallel", self.jobs], env=environment)
            # This build and the release build are a release of the tree:
            # release_twice builds only the second, signed with the same key.
            self.run_tests("windows", ["ctest", "--preset", "windows", "--parallel", self.jobs], started,
                           env=dict(self.environment, BOREDEPTH_TWICE_FROM_TREE="1", **keys))

    def signer(self, scratch):
        """A code-signing certificate for this run alone: its key in SCRATCH,
        gone with it, its certificate where the Windows tests check against."""
        key, certificate = scratch / "key.pem", scratch / "certificate.pem"
        password, bundle = scratch / "password", scratch / "signer.p12"
        step("making a throwaway code-signing certificate",
             ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
              "-out", certificate, "-days", "1", "-subj", "/CN=Bore-depth calculator test signer",
              "-addext", "extendedKeyUsage=codeSigning", "-addext", "keyUsage=digitalSignature"])
        password.write_text(os.urandom(24).hex() + "\n")
        step("bundling it for signing",
             ["openssl", "pkcs12", "-export", "-inkey", key, "-in", certificate, "-out", bundle,
              "-passout", f"file:{password}"])
        kept = ROOT / "build" / "windows" / "signer" / "certificate.pem"
        kept.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(certificate, kept)
        return {"BOREDEPTH_SIGN_PKCS12": str(bundle), "BOREDEPTH_SIGN_PASSWORD": str(password)}

    def stage(self, name):
        print(f"== {name}: {STAGES[name]}", flush=True)
        if name in ("dev", "windows"):
            self.release()
        if name == "asan":
            print(f"-- the monkey test's seed: {self.environment['MONKEY_SEED']}"
                  f" (MONKEY_SEED={self.environment['MONKEY_SEED']} scripts/test asan repeats it)")
        if name == "windows":
            self.windows()
        else:
            self.workflow(name)

    def release(self):
        """The release build, once a run: the package check packs what
        scripts/package ships from it, and with the Windows build it is the
        release of the tree that release_twice builds a second time."""
        with self.release_lock:
            if not self.release_built:
                self.workflow("release")
                self.release_built = True

    def parallel(self):
        """Whether the Windows stage runs beside the others: on a machine of
        many cores, where its tests, waiting on Wine, leave most of them idle."""
        return "windows" in self.stages and len(self.stages) > 1 and int(self.jobs) >= PARALLEL_FROM

    def run(self):
        total = time.monotonic()
        ahead = None
        if "windows" in self.stages and not windows_tools_cached():
            print(f"-- a first run here builds Qt and Wine 10 for Windows, once: with {self.jobs} jobs"
                  f" about {3 + 75 // int(self.jobs)} minutes for them")
            if self.stages[0] != "windows" and not self.parallel():
                log = log_path("building Qt and Wine 10 for Windows ahead")
                ahead = Ahead([str(ROOT / "scripts" / "windows-tools")], log,
                              dict(self.environment, JOBS=self.jobs, CCACHE_DISABLE="1"))
                # The Windows stage, waiting for it, says how far it is.
                self.environment["BOREDEPTH_AHEAD_LOG"] = str(log)
                print("-- building them behind the other stages (log:"
                      f" {log.relative_to(ROOT)})", flush=True)
        try:
            if self.parallel():
                self.side_by_side()
            else:
                for name in self.stages:
                    self.stage(name)
        finally:
            if ahead:
                ahead.stop()
        status, line = self.verdict()
        print(f"{line}, in {minutes(time.monotonic() - total)}")
        return status

    def side_by_side(self):
        """The Windows stage in a thread of its own beside the others, which
        run in turn. Whatever either side raises, a failed step or a file
        that is not there, is raised here once both have ended: the first
        side's if both failed, the other's said too."""
        print(f"-- with {self.jobs} jobs, the windows stage runs beside the others", flush=True)
        with concurrent.futures.ThreadPoolExecutor(max_workers=1) as pool:
            windows = pool.submit(self.stage, "windows")
            try:
                for name in self.stages:
                    if name != "windows":
                        self.stage(name)
            except BaseException:
                also = windows.exception()
                if also is not None:
                    print(f"== the windows stage failed too: {also!r}", file=sys.stderr)
                raise
            windows.result()

    def verdict(self):
        """The run's exit status and last line, once its stages have run."""
        if self.failed:
            return 1, f"== failed: {', '.join(self.failed)}"
        if self.skipped:
            if ci_set(self.environment):
                return 1, f"== failed: skipped {', '.join(self.skipped)}, and under CI nothing may be"
            # Outside CI a skip passes, but a person must not read it as tried.
            return 0, (f"== the stages named passed ({' '.join(self.stages)}), BUT {len(self.skipped)}"
                       f" NEVER RAN: {', '.join(self.skipped)} (each one's SKIP line says why;"
                       " under CI this fails)")
        return 0, f"== every stage named passed ({' '.join(self.stages)})"


def main(arguments):
    stages = arguments or list(STAGES)
    unknown = [name for name in stages if name not in STAGES]
    if unknown:
        print(f"scripts/test: no stage {', '.join(unknown)}; the stages are {' '.join(STAGES)}",
              file=sys.stderr)
        return 2
    environment = dict(compiler_cache(os.environ), **os.environ)
    # Chosen here so that it is on the console whatever becomes of the run.
    environment.setdefault("MONKEY_SEED", str(int.from_bytes(os.urandom(4), "little")))
    try:
        return Chain(stages, environment).run()
    except (StepFailed, subprocess.CalledProcessError) as failure:
        print(f"== failed: {failure}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
