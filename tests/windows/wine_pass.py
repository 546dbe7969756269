#!/usr/bin/python3
"""Walks the real bore-depth.exe under Wine through a whole pass of each
series by keyboard, as a Windows user does: reads each depth back through the
clipboard (Ctrl+C on the result screen), provokes a warning and reads its text
the same way (Ctrl+C on a Windows message box copies it), checks that a
command line changes nothing, and closes every window, after which the
process must end.

Usage: wine_pass.py EXE. Run by run_wine.sh, with DISPLAY, a window manager
and WINEPREFIX set."""

import subprocess
import sys
import time

TIMEOUT = 90.0  # generous: Wine is slow to start on a loaded machine
CAPTION = "calculation program"


class Failure(Exception):
    pass


def wait_until(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


def windows(name=CAPTION):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                           capture_output=True, text=True)
    return found.stdout.split() if found.returncode == 0 else []


def active_name():
    found = subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                           capture_output=True, text=True)
    return found.stdout.strip() if found.returncode == 0 else ""


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def clipboard():
    found = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                           text=True, timeout=10)
    return found.stdout if found.returncode == 0 else ""


def copied(what, expected):
    """Presses Ctrl+C until the clipboard holds expected (the window may not
    have the keyboard yet)."""
    subprocess.run(["xclip", "-selection", "clipboard"], input="", text=True, check=True)

    def probe():
        key("ctrl+c")
        time.sleep(0.3)
        return expected in clipboard()
    try:
        wait_until(what, probe, timeout=30)
    except Failure:
        raise Failure(f"{what}: the clipboard holds {clipboard()!r}, not {expected!r}")


def screen_count_becomes(count):
    wait_until(f"{count} program windows", lambda: len(windows()) == count)


def walk(series_keys, code, room, nozzle, mould, depth, warn_first):
    """From the series screen to the result and back to the series screen."""
    key(*series_keys, "space")  # OK on the series screen
    time.sleep(2)  # the next screen comes up; its keys must not reach the last one
    key("ctrl+a")  # the prompt, replaced by the code typed
    type_text(code)
    key("Tab", "space")
    time.sleep(2)  # the next screen comes up; its keys must not reach the last one
    if warn_first:
        # OK with every box empty: the warning names the room temperature.
        key("Tab", "Tab", "Tab", "space")
        wait_until("the warning", lambda: windows("Warning"))
        copied("the warning's text", "Sorry! Please input the ROOM TEP first.")
        key("space")
        wait_until("the warning to close", lambda: not windows("Warning"))
        key("shift+Tab", "shift+Tab", "shift+Tab")
    type_text(room)
    key("Tab")
    type_text(nozzle)
    key("Tab")
    type_text(mould)
    key("Tab", "space")
    time.sleep(2)  # the next screen comes up; its keys must not reach the last one
    copied(f"the depth of {code}", depth)
    print(f"{code} at {room} / {nozzle} / {mould}: {clipboard()}", flush=True)
    key("space")  # Return


def main():
    exe = sys.argv[1]
    # Qt takes no command line from the program, whatever Windows hands it.
    program = subprocess.Popen(["wine", exe, "-qwindowtitle", "HELLO", "-reverse"])
    try:
        wait_until("the opening screen", lambda: windows())
        if subprocess.run(["xdotool", "search", "--name", "HELLO"],
                          capture_output=True).returncode == 0:
            raise Failure("-qwindowtitle on the command line changed the caption")
        wait_until("the opening screen to be active", lambda: active_name() == CAPTION)
        key("space")  # the opening screen's OK
        screen_count_becomes(2)
        walk(["Down", "Tab"], "Q8VZ106011", "20", "250", "60", "60.172421", True)
        screen_count_becomes(2)
        walk(["Down", "Up", "Tab", "Tab"], "Q8VX208014", "20", "250", "60", "80.228549", False)
        screen_count_becomes(2)
        # Every window closed by its close box (Alt+F4): then the run is over.
        for window in windows():
            subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
            key("alt+F4")
            time.sleep(0.5)
        try:
            code = program.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise Failure("the program still runs after every window was closed")
        if code != 0:
            raise Failure(f"the program ended with {code}")
        print("PASS: both series walked by keyboard under Wine, the depths and the warning "
              "read back through the clipboard, and the program ended with its last window")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)
