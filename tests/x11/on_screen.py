#!/usr/bin/python3
"""Walks a whole pass of the program by keyboard on the X display in $DISPLAY
and checks that every screen's window, frame included, lies on the screen,
clear of any panel: inside the work area the window manager announces.

Usage: on_screen.py WIDTHxHEIGHT SCALE PROGRAM [ARGUMENT...]
(wine bore-depth.exe for the Windows program)"""

import re
import subprocess
import sys

from systemtest import CAPTION, Failure, active_window, key, output, run_test, running, \
    type_text, wait_until

# Where the layouts put each client area, in pixels at 100 %.
LAYOUT_PLACE = {"opening": (354, 292), "series": (354, 292), "types": (354, 292),
             "input": (358, 287), "result": (358, 287)}


def geometry(window):
    """The client area and the frame around it, as (left, top, right, bottom)."""
    info = output("xwininfo", "-id", window)
    left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    width = int(re.search(r"Width:\s+(\d+)", info).group(1))
    height = int(re.search(r"Height:\s+(\d+)", info).group(1))
    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                        output("xprop", "-id", window, "_NET_FRAME_EXTENTS"))
    if not extents:
        return None
    l, r, t, b = map(int, extents.groups())
    return (left, top, left + width, top + height), (left - l, top - t, left + width + r,
                                                     top + height + b)


def work_area():
    """(left, top, right, bottom) of the screen less its panels' strips."""
    numbers = re.findall(r"\d+", output("xprop", "-root", "_NET_WORKAREA").split("=")[-1])
    left, top, width, height = map(int, numbers[:4])
    return left, top, left + width, top + height


def main():
    size, scale, command = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    width, height = map(int, size.split("x"))
    seen = set()

    def screen(name):
        """Waits for a new active window of the program whose frame is known
        and on the screen."""
        last = []

        def probe():
            active, caption = active_window()
            if not active:
                last[:] = ["no active window"]
                return None
            if active in seen or caption != CAPTION:
                last[:] = [f"window {active} {caption!r}, {'seen' if active in seen else 'new'}"]
                return None
            placed = geometry(active)
            if not placed:
                last[:] = [f"window {active} without a frame yet"]
                return None
            client, frame = placed
            area = work_area()
            last[:] = [(active, client, frame, area)]
            inside = (frame[0] >= area[0] and frame[1] >= area[1] and frame[2] <= area[2]
                      and frame[3] <= area[3])
            return (active, client, frame, area) if inside else None
        active, client, frame, area = wait_until(f"the {name} screen on the screen", probe,
                                                 watched=[program], last_seen=lambda: last[0])
        seen.add(active)
        print(f"{size} at {scale:g}: {name:8} client {client}, frame {frame}, work area {area}")
        if scale == 1 and area == (0, 0, width, height) and width >= 1024 and height >= 768:
            # Nothing moves where the layout's place fits.
            if client[:2] != LAYOUT_PLACE[name]:
                raise Failure(f"the {name} screen was moved to {client[:2]}")
        return active

    def press(*keys):
        key(*keys, delay=12, clear_modifiers=True)

    def picture(window):
        return subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                              capture_output=True).stdout

    def activate(window):
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
        wait_until(f"window {window} active", lambda: active_window()[0] == window,
                   watched=[program])

    def stays_where_the_user_moved_it(window, other):
        """A window the user drags partly off the screen stays there when it
        is made active again: it is kept on the screen once only, as it
        first comes up."""
        subprocess.run(["xdotool", "windowmove", "--sync", window, "-60", "100"], check=True)
        def partly_off():
            placed = geometry(window)
            return placed if placed and placed[0][0] < 0 else None
        moved = wait_until("the series screen moved partly off the screen", partly_off,
                           watched=[program])
        activate(other)
        activate(window)
        # Down marks the second series: once the mark shows, the program has
        # handled the activation before it.
        unmarked = picture(window)
        press("Down")
        wait_until("the second series marked", lambda: picture(window) != unmarked,
                   watched=[program])
        if geometry(window) != moved:
            raise Failure(f"the series screen the user moved to {moved[0][:2]} was moved back to "
                          f"{geometry(window)[0][:2]} when it was made active again")
        print(f"{size} at {scale:g}: the series screen stayed where it was moved, {moved[0][:2]}")

    with running(command) as program:
        opening = screen("opening")
        press("space")
        series = screen("series")
        if scale == 1:
            stays_where_the_user_moved_it(series, opening)
            press("Tab", "space")           # the second series, marked
        else:
            press("Down", "Tab", "space")   # the second series
        screen("types")
        press("Down", "Tab", "space")       # its first type
        screen("input")
        type_text("20\t250\t60\t")
        press("space")
        screen("result")
        press("space")                      # Return
        screen("series")
        press("Down", "Up", "Tab", "Tab", "space")  # the first series
        screen("types")
        print("PASS")


if __name__ == "__main__":
    run_test(main)
