#!/usr/bin/python3
"""Holds Enter down on every screen's OK and Return of the real program, as
a firm press does, through the X display in $DISPLAY: the key pressed
through XTest, held past the server's repeat delay while the server repeats
it, and let go. Each hold must move exactly one screen on, and a warning
that a hold raises must stay up until Enter is pressed anew. What is on the
screen after each hold is read once the program has handled a key pressed
after it (Shift, which the window it reaches stamps with the key's time in
_NET_WM_USER_TIME), and so every repeat before it; the depth and the typed
texts are read back through the clipboard.

Usage: held_enter.py COMMAND... (the program, or wine and the program).
Run on X by tests/x11/run_on_x.sh, and under Wine by parts/pass.sh."""

import subprocess
import sys
import time

from systemtest import CAPTION, Failure, active_window, key, output, run_test, running, \
    selection, set_selection, type_text, wait_until, windows

TIMEOUT = 90.0  # Wine is slow to start and to map a window on a loaded machine
HOLD = 2.0  # seconds: a firm press, well past the repeat delay set below
DEPTH = "60.172421"  # Q8VZ106011 at 20 / 250 / 60
CODE = "Q8VZ106011"


def main(*command):
    # The server's own repeat, said rather than assumed: 25 a second after
    # half a second, as a desktop's keyboard settings give.
    subprocess.run(["xset", "r", "on"], check=True)
    subprocess.run(["xset", "r", "rate", "500", "25"], check=True)
    with running(list(command), grace=0) as program:
        def wait(what, probe):
            return wait_until(what, probe, TIMEOUT, watched=[program], pause=0.1,
                              last_seen=lambda: active_window())

        def hold(name):
            subprocess.run(["xdotool", "keydown", name], check=True)
            time.sleep(HOLD)
            subprocess.run(["xdotool", "keyup", name], check=True)

        def screen_active():
            window, caption = active_window()
            return window if caption == CAPTION else ""

        def user_time(window):
            return output("xprop", "-id", window, "_NET_WM_USER_TIME").strip()

        def handled(what, window):
            """Waits until the program has handled a key pressed now in the
            window, which has the keyboard."""
            before = user_time(window)
            key("shift")
            wait(f"the program to handle a key pressed in {what}",
                 lambda: user_time(window) != before)

        def held_moves_on(what, name):
            """Holds the key on the focused OK or Return, waits for the one
            screen it opens to have the keyboard, and checks that it still
            has it once every repeat has been handled."""
            before = screen_active()
            hold(name)
            arrived = wait(f"{what} after {name} held on the screen before",
                           lambda: (screen_active() or before) != before and screen_active())
            handled(what, arrived)
            if active_window()[0] != arrived:
                raise Failure(f"{name} held moved on beyond {what}: "
                              f"{active_window()} has the keyboard")
            return arrived

        def copied(what, expected, select_all=False):
            """Presses Ctrl+C (after Ctrl+A in a box) until the clipboard holds
            expected; fails naming what it held instead."""
            set_selection("")

            def probe():
                key(*(["ctrl+a"] if select_all else []), "ctrl+c")
                time.sleep(0.2)
                return selection() == expected
            try:
                wait_until(what, probe, 20, watched=[program], pause=0.1)
            except Failure:
                raise Failure(f"{what}: the clipboard holds {selection()!r}, not {expected!r}")

        wait("the opening screen to have the keyboard", screen_active)
        held_moves_on("the series screen", "Return")
        key("Down", "Tab")  # the second series marked, then its OK
        held_moves_on("the type screen", "Return")
        key("ctrl+a")
        type_text(CODE)
        copied("the type screen still up after the held Enter", CODE, select_all=True)
        key("Tab")
        held_moves_on("the input screen", "KP_Enter")

        # OK with every box empty: the warning, raised by the held key's
        # first press, stays up however many repeats follow.
        key("Tab", "Tab", "Tab")
        input_screen = screen_active()
        hold("Return")
        warning = wait("the warning", lambda: windows("Warning"))[0]
        wait("the warning to have the keyboard", lambda: active_window()[0] == warning)
        handled("the warning", warning)
        if warning not in windows("Warning"):
            raise Failure("the warning that Enter held on OK raised was answered by its repeats")
        key("Return")  # a new press answers it
        wait("the warning gone on a new press of Enter",
             lambda: not windows("Warning") and screen_active() == input_screen)
        type_text("20")
        copied("the room temperature typed where the warning sent the focus", "20",
               select_all=True)
        key("End", "Tab")
        type_text("250\t60\t")
        held_moves_on("the result screen", "Return")
        copied("the result screen still up after Enter held on the input screen's OK", DEPTH)

        # Return held: the series screen, and nothing beyond it.
        held_moves_on("the series screen again", "KP_Enter")
        key("Down", "Tab")
        held_moves_on("the type screen again", "KP_Enter")
        copied("the type screen up after the held keypad Enter", "--Please Select--",
               select_all=True)
    print("PASS: Enter and the keypad's Enter held on each screen's OK and Return moved one "
          "screen on each time, and a warning stayed up until a new press")


if __name__ == "__main__":
    run_test(main, *sys.argv[1:])
