"""What the system tests that drive the real program share: its windows'
caption, waiting with a time-out, failing in one line, the program under test
started and ended by its own handle, and the keyboard, windows and clipboard
of the X display in $DISPLAY (through xdotool and xclip).

The launchers (tests/common/launcher.sh) put this folder on PYTHONPATH."""

import contextlib
import re
import subprocess
import sys
import time

CAPTION = "calculation program"  # every screen window's
TIMEOUT = 60.0  # generous: a loaded machine is slow to map a window or start a server
# The depth's box on the result screen, in pixels of the client area at 100 %.
DEPTH_BOX = (104, 88, 121, 25)


class Failure(Exception):
    """A check that did not hold, said in one line by run_test."""


def run_test(main, *arguments):
    """Runs a test's main; a Failure is said in one line and exits with 1."""
    try:
        main(*arguments)
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)


def skip(reason, test):
    """Exits with 77, which CTest counts as skipped, saying why."""
    print(f"SKIP: {reason}; {test} did not run")
    sys.exit(77)


def output(*command, timeout=30):
    """A command's standard output; empty if it failed or took too long."""
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return ""
    return done.stdout if done.returncode == 0 else ""


def wait_until(what, probe, timeout=TIMEOUT, watched=(), last_seen=None, pause=0.05,
               sleep=time.sleep):
    """Calls probe until it returns something true, and returns that. Fails at
    once when a process of watched (a Popen, or a (name, Popen) pair) has
    ended, and after timeout seconds with what it waited for and, if given,
    last_seen(). sleep passes the time between two probes (an event loop may
    be run there instead)."""
    deadline = time.monotonic() + timeout
    while True:
        for entry in watched:
            name, process = entry if isinstance(entry, tuple) else ("the program", entry)
            if process.poll() is not None:
                raise Failure(f"{name} ended with {process.returncode} while waiting for {what}")
        found = probe()
        if found:
            return found
        if time.monotonic() >= deadline:
            seen = f"; last seen: {last_seen()}" if last_seen else ""
            raise Failure(f"timed out waiting for {what}{seen}")
        sleep(pause)


def end(process, grace=10):
    """Ends a process this test started, by its own handle: asked to end,
    killed after grace seconds (at once if none)."""
    if process.poll() is None and grace <= 0:
        process.kill()
        process.wait()
    elif process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@contextlib.contextmanager
def running(command, grace=10, **popen_arguments):
    """The program under test, started, and ended when the test is over,
    however it ends."""
    program = subprocess.Popen(command, **popen_arguments)
    try:
        yield program
    finally:
        end(program, grace)


def key(*keys, delay=60, clear_modifiers=False):
    options = ["--clearmodifiers"] if clear_modifiers else []
    subprocess.run(["xdotool", "key", *options, "--delay", str(delay), *keys], check=True)


def type_text(text, delay=30):
    subprocess.run(["xdotool", "type", "--delay", str(delay), text], check=True)


def windows(name=CAPTION):
    """The visible windows of this caption."""
    return output("xdotool", "search", "--onlyvisible", "--name", f"^{name}$").split()


def active_window():
    """The active window's id and caption; empty while none is active."""
    window = output("xdotool", "getactivewindow").strip()
    if not window:
        return "", ""
    return window, output("xdotool", "getwindowname", window).strip()


def selection(which="clipboard"):
    """What the clipboard (or the primary selection) holds; empty if nothing."""
    return output("xclip", "-o", "-selection", which, timeout=10)


def set_selection(text, which="clipboard"):
    subprocess.run(["xclip", "-selection", which, "-i"], input=text.encode("utf-8"), timeout=10,
                   check=False)


def mapped_windows():
    """Every mapped window on the screen, by id, with its geometry."""
    found = {}
    for line in output("xwininfo", "-root", "-tree").splitlines():
        match = re.match(r"\s+(0x[0-9a-f]+) .*?(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)", line)
        if match:
            window, width, height, left, top = match.groups()
            if "IsViewable" in output("xwininfo", "-id", window):
                found[window] = (int(left), int(top), int(width), int(height))
    return found


def depth_pixels(window):
    """The depth's box of the result window as the screen shows it, a row
    of RGB triples a line."""
    left, top, width, height = DEPTH_BOX
    raw = subprocess.run(["import", "-window", str(window), "-crop", f"{width}x{height}+{left}+{top}",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return [raw[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def depth_highlighted(what, window, unselected, watched=()):
    """Waits until the whole depth is drawn highlighted: every column that
    holds its text in the unselected picture looks otherwise. The X
    selection keeps a text after its highlight has gone: only the screen
    tells what a person sees selected."""
    width = DEPTH_BOX[2]

    def unlike(picture, than):
        return {x for a, b in zip(picture, than) for x in range(width) if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]}

    blank = [unselected[0][0:3] * width] * len(unselected)
    text = unlike(unselected, blank)
    if not text:
        raise Failure(f"{what}: no depth is drawn in its box")
    span = range(min(text), max(text) + 1)

    def whole():
        return all(x in unlike(depth_pixels(window), unselected) for x in span)
    try:
        wait_until(f"{what}: the whole depth drawn highlighted", whole, timeout=10, watched=watched)
    except Failure:
        shown = unlike(depth_pixels(window), unselected)
        raise Failure(f"{what}: {sum(1 for x in span if x in shown)} of the depth's {len(span)}"
                      " columns are drawn highlighted") from None
    print(f"{what}: the whole depth is drawn highlighted", flush=True)
