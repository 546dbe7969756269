#!/usr/bin/python3
"""Walks the real bore-depth.exe under Wine through a whole pass of each
series by keyboard, as a Windows user does: reads each depth back through the
clipboard (Ctrl+C on the result screen), provokes a warning and reads its text
the same way (Ctrl+C on a Windows message box copies it), checks that a
command line changes nothing, and closes every window, after which the
process must end.

Usage: wine_pass.py EXE. Run by a part (tests/windows/parts), with DISPLAY, a window manager
and WINEPREFIX set."""

import contextlib
import subprocess
import sys
import time

import systemtest
from systemtest import CAPTION, Failure, active_window, key, run_test, windows

TIMEOUT = 90.0  # generous: Wine is slow to start on a loaded machine

# The program under test, so that a wait ends as soon as it is gone.
program = None


@contextlib.contextmanager
def running(command):
    """The program under test, started, and killed if it still runs after."""
    global program
    with systemtest.running(command, grace=0) as started:
        program = started
        yield started


def wait_until(what, probe, timeout=TIMEOUT, may_end=False):
    """Waits for probe while the program under test runs, or also after it
    has ended if it may end."""
    watched = [program] if program is not None and not may_end else []
    return systemtest.wait_until(what, probe, timeout, watched=watched, pause=0.1)


def moves_on(what, *keys):
    """Presses keys that close one screen and open the next, and waits until
    the next screen's window has the keyboard: typed too early, keys would
    reach the screen that is going."""
    before, _ = active_window()
    key(*keys)

    def arrived():
        window, caption = active_window()
        return window not in ("", before) and caption == CAPTION
    wait_until(what, arrived)


def type_text(text):
    systemtest.type_text(text, delay=60)


def clipboard():
    return systemtest.selection()


def copied(what, expected, window=None):
    """Presses Ctrl+C until the clipboard holds expected (the window may not
    have the keyboard yet; if given, it is activated first, as a user clicks
    a window that did not come to the front)."""
    systemtest.set_selection("")

    def probe():
        if window is not None and active_window()[0] != window:
            subprocess.run(["xdotool", "windowactivate", window], capture_output=True)
        key("ctrl+c")
        time.sleep(0.3)
        return expected in clipboard()
    try:
        wait_until(what, probe, timeout=30)
    except Failure:
        raise Failure(f"{what}: the clipboard holds {clipboard()!r}, not {expected!r}")


def picture(window):
    """The window's client area as a PNG."""
    return subprocess.run(["import", "-window", window, "png:-"], capture_output=True,
                          check=True).stdout


def settled_pixels(what, window, steady=2, unlike=None):
    """Waits until the window has looked the same `steady` times in a row,
    and unlike `unlike` if given, and returns its pixels: a window pictured
    as a person sees it, not half drawn. (The pixels alone: a PNG's own time
    stamps differ on every call.)"""
    seen = {"last": None, "same": 0}

    def settled():
        now = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                             capture_output=True).stdout
        seen["same"] = seen["same"] + 1 if now and now == seen["last"] else 1
        seen["last"] = now
        done = seen["same"] >= steady and now != unlike
        if not done:
            time.sleep(0.3)
        return done
    wait_until(what, settled)
    return seen["last"]


def close_every_window():
    """Closes every window of the program by its close box (Alt+F4), the
    active one first, each once it has the keyboard: a key sent before would
    reach another window. Asks anew each time which are left, so that none
    shown meanwhile is missed."""
    def all_closed():
        left = windows()
        if not left:
            # A search can miss a window while another is being destroyed:
            # none is taken as none only when a second look agrees.
            time.sleep(0.3)
            left = windows()
            if not left:
                return True
        active = active_window()[0]
        if active not in left:
            subprocess.run(["xdotool", "windowactivate", left[0]], capture_output=True)
            return False
        key("alt+F4")
        time.sleep(0.5)
        return False
    # The program ends with its last window, as it should.
    wait_until("every window to close on Alt+F4", all_closed, may_end=True)


def walk(series_keys, code, room, nozzle, mould, depth, warn_first, press):
    """From the series screen to the result and back to the series screen,
    pressing each focused OK and Return with the keys press names."""
    moves_on(f"the type screen of {code}", *series_keys, *press)
    type_text(code)  # over the prompt, which the box selects
    moves_on("the input screen", "Tab", *press)
    if warn_first:
        # OK with every box empty: the warning names the room temperature.
        key("Tab", "Tab", "Tab", *press)
        warning = wait_until("the warning", lambda: windows("Warning"))[0]
        copied("the warning's text", "Sorry! Please input the ROOM TEP first.", warning)
        key("space")
        wait_until("the input screen back after the warning",
                   lambda: not windows("Warning") and active_window()[1] == CAPTION)
        # The focus is back in the box the warning names: typed into at once.
    type_text(room)
    key("Tab")
    type_text(nozzle)
    key("Tab")
    type_text(mould)
    moves_on("the result screen", "Tab", *press)
    copied(f"the depth of {code}", depth)
    print(f"{code} at {room} / {nozzle} / {mould}: {clipboard()}", flush=True)
    moves_on("the series screen again", *press)  # Return


def main():
    exe = sys.argv[1]
    # Qt takes no command line from the program, whatever Windows hands it.
    with running(["wine", exe, "-qwindowtitle", "HELLO", "-reverse"]):
        wait_until("the opening screen", lambda: windows() or windows("HELLO"))
        if windows("HELLO"):
            raise Failure("-qwindowtitle on the command line changed the caption")
        wait_until("the opening screen to be active", lambda: active_window()[1] == CAPTION)
        moves_on("the series screen", "Return")  # the opening screen's OK
        # A focused button is pressed by Enter and the keypad's Enter as by Space.
        walk(["Down", "Tab"], "Q8VZ106011", "20", "250", "60", "60.172421", True, ["Return"])
        walk(["Down", "Up", "Tab", "Tab"], "Q8VX208014", "20", "250", "60", "80.228549", False,
             ["KP_Enter"])
        # Every window closed by its close box (Alt+F4): then the run is over.
        close_every_window()
        try:
            code = program.wait(timeout=60)
        except subprocess.TimeoutExpired:
            named = subprocess.run(["xdotool", "search", "--name", "."], capture_output=True,
                                   text=True).stdout.split()
            names = [subprocess.run(["xdotool", "getwindowname", w], capture_output=True,
                                    text=True).stdout.strip() for w in named]
            raise Failure("the program still runs after every window was closed; "
                          f"windows on the display: {names}")
        if code != 0:
            raise Failure(f"the program ended with {code}")
        print("PASS: both series walked by keyboard under Wine, every button pressed by Enter "
              "or the keypad's Enter, the focus back in the box a warning names, the depths and "
              "the warning read back through the clipboard, and the program ended with its last "
              "window")


if __name__ == "__main__":
    run_test(main)
