"""What the system tests that drive the program on an X display share."""

import contextlib
import subprocess
import sys
import time

TIMEOUT = 60.0  # generous: a loaded machine is slow to map a window


class Failure(Exception):
    pass


def run(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def wait_until(what, probe, program=None):
    """Waits until probe() returns (True, seen) and returns seen; fails at
    once if program ends, and with the last seen after TIMEOUT."""
    deadline = time.monotonic() + TIMEOUT
    last = None
    while time.monotonic() < deadline:
        if program and program.poll() is not None:
            raise Failure(f"the program ended with {program.returncode} while waiting for {what}")
        found, last = probe()
        if found:
            return last
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}; last seen: {last}")


@contextlib.contextmanager
def running(command):
    """The program under test, ended when the test is over, however it ends."""
    program = subprocess.Popen(command)
    try:
        yield program
    finally:
        program.terminate()
        program.wait(timeout=10)


def run_test(main):
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)
