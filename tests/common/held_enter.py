#!/usr/bin/python3
"""Holds Enter, the keypad's Enter or Space down on every screen's OK and
Return of the real program, as a firm press does, through the X display in $DISPLAY: the key pressed
through XTest, held past the server's repeat delay while the server repeats
it, and let go. Each hold must move exactly one screen on, and a warning
that a hold raises must stay up until Enter is pressed anew. What is on the
screen after each hold is read once the program has shown that it handled a
key pressed after it, and so every repeat before it: the depth and typed
texts read back through the clipboard, a mark that shows, a warning's text
copied (Windows) or the key's time stamped on its window (X).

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

        def picture(window):
            return subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                                  capture_output=True).stdout

        def user_time(window):
            return output("xprop", "-id", window, "_NET_WM_USER_TIME").strip()

        def held_moves_on(what, name):
            """Holds the key on the focused OK or Return, and waits for the
            screen it opens to have the keyboard."""
            before = screen_active()
            hold(name)
            return wait(f"{what} after {name} held on the screen before",
                        lambda: (screen_active() or before) != before and screen_active())

        def still_active(what, window):
            if active_window()[0] != window:
                raise Failure(f"the key held moved on beyond {what}: "
                              f"{active_window()} has the keyboard")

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

        def series_marked(what, series):
            """Down marks the second series: once the mark shows, every key
            before it has been handled, and the series screen must still
            have the keyboard."""
            unmarked = picture(series)
            key("Down")
            wait(f"the second series marked on {what}", lambda: picture(series) != unmarked)
            still_active(what, series)

        wait("the opening screen to have the keyboard", screen_active)
        series_marked("the series screen", held_moves_on("the series screen", "Return"))
        key("Tab")
        held_moves_on("the type screen", "space")
        type_text(CODE)  # over the prompt, which the box selects
        copied("the type screen still up after the held Space, its box as typed", CODE, select_all=True)
        key("Tab")
        input_screen = held_moves_on("the input screen", "KP_Enter")
        type_text("20")
        copied("the input screen still up after the held keypad Enter", "20", select_all=True)
        still_active("the input screen", input_screen)

        # OK with the nozzle and mould boxes empty: the warning, raised by
        # the held key's first press, stays up however many repeats follow.
        key("End", "Tab", "Tab", "Tab")
        hold("Return")
        warning = wait("the warning", lambda: windows("Warning"))[0]
        wait("the warning to have the keyboard", lambda: active_window()[0] == warning)
        # Ctrl+C: a Windows message box copies its text; on X the window
        # that takes a key is stamped with its time. Either says the key,
        # and every repeat before it, has been handled.
        set_selection("")
        stamped = user_time(warning)
        key("ctrl+c")
        wait("the program to handle Ctrl+C in the warning",
             lambda: "NOZZLE TEP" in selection() or user_time(warning) != stamped)
        if warning not in windows("Warning"):
            raise Failure("the warning that Enter held on OK raised was answered by its repeats")
        key("Return")  # a new press answers it
        wait("the warning gone on a new press of Enter",
             lambda: not windows("Warning") and screen_active() == input_screen)
        type_text("250")
        copied("the nozzle temperature typed where the warning sent the focus", "250",
               select_all=True)
        key("End", "Tab")
        type_text("60\t")
        result = held_moves_on("the result screen", "Return")
        copied("the result screen still up after Enter held on the input screen's OK", DEPTH)
        still_active("the result screen", result)

        # Return held: the series screen, and nothing beyond it.
        series_marked("the series screen again",
                      held_moves_on("the series screen again", "space"))
    print("PASS: Enter, the keypad's Enter and Space held on each screen's OK and Return moved one "
          "screen on each time, and a warning stayed up until a new press")


if __name__ == "__main__":
    run_test(main, *sys.argv[1:])
