#!/usr/bin/python3
"""Random but valid user events against the real program for a while: clicks
inside its windows, Tab, Space, Return, Escape, arrows, typing, Ctrl+C,
Ctrl+V of large and odd clipboard texts, closing windows, also while a
message box is up. The seed is printed and every event logged, so a failure
can be replayed with the same seed.

Fails on a crash, a sanitizer report, a main thread busy for more than 5 s,
or more than six screen windows open at once. A program that ends because
every window was closed is started again.
Usage: monkey.py PROGRAM SECONDS [SEED]"""

import os
import random
import subprocess
import sys
import tempfile
import time

from systemtest import CAPTION, output, set_selection

TICKS = os.sysconf("SC_CLK_TCK")


def xdotool(*args, timeout=10):
    return output("xdotool", *args, timeout=timeout)


def windows_of(pid):
    found = xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".")
    return [w for w in found.split()]


def screen_windows(pid):
    found = xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                    "^" + CAPTION + "$")
    return [w for w in found.split()]


def geometry(window):
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    try:
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    except KeyError:
        return None


def main_thread_cpu(pid):
    """Seconds of CPU the main thread has used, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/task/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except (OSError, IndexError, ValueError):
        return None


def clipboard_text(rng):
    kinds = [
        lambda: "20",
        lambda: "  -273.15  ",
        lambda: "2" * rng.randint(19990, 20010),  # either side of the boxes' limit
        lambda: " " * 5000 + "x",
        lambda: "\u0662\u0660\u066B\u0665",
        lambda: "\u200F\u2212\u06F2\u06F0",
        lambda: "".join(chr(rng.randint(32, 0x2FFF)) for _ in range(rng.randint(1, 200))),
        lambda: "1e308" * 100,
        lambda: "\t\n\r",
        lambda: "9" * 400,
    ]
    return rng.choice(kinds)()


def set_clipboard(text):
    set_selection(text)


class Program:
    def __init__(self, path, log):
        self.path = path
        self.log = log
        self.errors = tempfile.TemporaryFile("w+")
        self.process = None

    def start(self):
        self.process = subprocess.Popen([self.path], stdout=subprocess.DEVNULL, stderr=self.errors)
        started = time.monotonic()
        while time.monotonic() < started + 60:
            if self.process.poll() is not None:
                self.log.write(f"program ended with status {self.process.returncode} "
                               f"{time.monotonic() - started:.1f} s after its start\n")
                return False
            if screen_windows(self.process.pid):
                return True
            time.sleep(0.1)
        self.log.write("no window 60 s after the start\n")
        return False

    def report(self):
        self.errors.seek(0)
        return self.errors.read()


def fail(why, program, log_path):
    print(f"FAIL: {why}")
    text = program.report()
    if text:
        print("--- the program's standard error:")
        print(text[-6000:])
    print(f"--- the last events (all in {log_path}):")
    with open(log_path) as log:
        print("".join(log.readlines()[-40:]))
    sys.exit(1)


def main():
    path, seconds = sys.argv[1], float(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else random.randrange(1 << 32)
    rng = random.Random(seed)
    print(f"monkey: seed {seed}, {seconds:.0f} s against {path}", flush=True)
    log_path = os.path.join(os.environ.get("XDG_RUNTIME_DIR", "/tmp"), "monkey-events.log")
    log = open(log_path, "w", buffering=1)
    program = Program(path, log)
    if not program.start():
        fail("the program showed no window", program, log_path)

    keys = ["Tab", "shift+Tab", "space", "Return", "Escape", "Up", "Down", "Left", "Right",
            "BackSpace", "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+z"]
    events = 0
    starts = 1
    cpu_window = []  # (time, main thread CPU seconds)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pid = program.process.pid
        status = program.process.poll()
        if status is not None:
            text = program.report()
            if status != 0 or "Sanitizer" in text or "runtime error" in text:
                fail(f"the program ended with status {status}", program, log_path)
            log.write(f"program ended normally after closing its windows; started again\n")
            if not program.start():
                fail("the program showed no window when started again", program, log_path)
            starts += 1
            cpu_window.clear()
            continue

        now = time.monotonic()
        cpu = main_thread_cpu(pid)
        if cpu is not None:
            cpu_window.append((now, cpu))
            cpu_window = [(t, c) for t, c in cpu_window if now - t <= 6]
            oldest = cpu_window[0]
            if now - oldest[0] >= 5 and cpu - oldest[1] >= 0.98 * (now - oldest[0]):
                fail("the main thread was busy for more than 5 s", program, log_path)

        screens = screen_windows(pid)
        if len(screens) > 6:
            fail(f"{len(screens)} screen windows open at once", program, log_path)
        targets = windows_of(pid)
        if not targets:
            time.sleep(0.05)
            continue

        window = rng.choice(targets)
        kind = rng.random()
        if kind < 0.40:
            place = geometry(window)
            if place:
                x, y, w, h = place
                px, py = x + rng.randrange(max(w, 1)), y + rng.randrange(max(h, 1))
                log.write(f"{events}: click at {px},{py} in window {window}\n")
                xdotool("mousemove", str(px), str(py), "click", "1")
        elif kind < 0.75:
            key = rng.choice(keys)
            if key == "ctrl+v":
                text = clipboard_text(rng)
                log.write(f"{events}: clipboard {len(text)} characters {text[:40]!r}\n")
                set_clipboard(text)
            log.write(f"{events}: key {key} to window {window}\n")
            xdotool("windowactivate", "--sync", window, timeout=5)
            xdotool("key", "--clearmodifiers", key)
        elif kind < 0.93:
            text = rng.choice(["20", "250", "60", "-5", "20.5", "abc", "Q8VZ106011", "Q8VX208014",
                               " ", "1,5", "999999999999999999999", "\u0662\u0660"])
            log.write(f"{events}: type {text!r} into window {window}\n")
            xdotool("windowactivate", "--sync", window, timeout=5)
            xdotool("type", "--delay", "5", text)
        else:
            log.write(f"{events}: close window {window} with alt+F4\n")
            xdotool("windowactivate", "--sync", window, timeout=5)
            xdotool("key", "--clearmodifiers", "alt+F4")
        events += 1
        time.sleep(rng.uniform(0.0, 0.05))

    status = program.process.poll()
    if status is not None and status != 0:
        fail(f"the program ended with status {status}", program, log_path)
    program.process.terminate()
    try:
        program.process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.process.kill()
        fail("the program did not end when asked to", program, log_path)
    text = program.report()
    for sign in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        if sign in text:
            fail(f"a sanitizer report ({sign})", program, log_path)
    print(f"PASS: {events} events in {seconds:.0f} s, program started {starts} times, "
          f"seed {seed}: no crash, no sanitizer report, never busy for 5 s, never more than six windows")


if __name__ == "__main__":
    main()
