#!/usr/bin/python3
"""Types at once after the click that opens a screen, as a quick user does:
through the X display in $DISPLAY, the button clicked with the mouse and the
keys typed as it is let go, while the window manager is still giving the
new window the keyboard. Every key typed must be the new screen's: the type
code in the type box, the room temperature in its box, each read back
through the clipboard.

Usage: typed_at_open.py PROGRAM. Run on X by tests/x11/run_on_x.sh."""

import subprocess
import sys
import time

from systemtest import CAPTION, Failure, active_window, key, run_test, running, selection, \
    set_selection, wait_until

TIMEOUT = 60.0
CODE = "Q8VZ106011"
PASSES = 3
# Each button's centre in the client area at 100 %.
SERIES_OK = (252, 152)
TYPE_OK = (160, 176)


def main(program_path):
    with running([program_path], grace=0) as program:
        def wait(what, probe):
            return wait_until(what, probe, TIMEOUT, watched=[program], pause=0.05,
                              last_seen=active_window)

        def screen_active():
            window, caption = active_window()
            return window if caption == CAPTION else ""

        def next_screen(what, before):
            return wait(what, lambda: screen_active() not in ("", before) and screen_active())

        def click_and_type(window, place, text):
            subprocess.run(["xdotool", "mousemove", "--window", window, str(place[0]), str(place[1]),
                            "click", "1", "type", "--delay", "30", text], check=True)

        def box_holds(what, expected):
            set_selection("")

            def probe():
                key("ctrl+a", "ctrl+c")
                time.sleep(0.2)
                return selection()
            held = wait(f"{what} read back", probe)
            if held != expected:
                raise Failure(f"{what}: the box holds {held!r}, not {expected!r}")

        opening = wait("the opening screen to have the keyboard", screen_active)
        key("Return")
        series = next_screen("the series screen", opening)
        for done in range(PASSES):
            key("Down")  # the second series, Q8 VZ
            click_and_type(series, SERIES_OK, CODE)
            types = next_screen("the type screen", series)
            box_holds(f"pass {done + 1}: the code typed as the type screen opened", CODE)
            click_and_type(types, TYPE_OK, "20")
            next_screen("the input screen", types)
            box_holds(f"pass {done + 1}: the room temperature typed as the input screen opened",
                      "20")
            # Back to the series for the next pass: the input screen's OK
            # with the other boxes empty would warn, so through the opening
            # screen, which stays up.
            subprocess.run(["xdotool", "windowactivate", "--sync", opening], check=True)
            wait("the opening screen back", lambda: screen_active() == opening)
            key("Return")
            series = next_screen("the series screen again", opening)
    print(f"PASS: in {PASSES} passes every key typed as the type and input screens opened "
          "was theirs")


if __name__ == "__main__":
    run_test(main, *sys.argv[1:])
