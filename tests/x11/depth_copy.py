#!/usr/bin/python3
"""Copies the depth off the result screen with the mouse on the X display in
$DISPLAY, as a user does: the right button's menu and its Copy, a double
click, a triple click and a drag across part of the number; the clipboard
and the X selection must hold the whole depth, or nothing.

Usage: depth_copy.py PROGRAM. Run by run_on_x.sh."""

import re
import subprocess
import sys

from systemtest import (CAPTION, DEPTH_BOX, Failure, active_window, depth_highlighted, depth_pixels, key,
                        mapped_windows, output, run_test, running, selection, set_selection, type_text,
                        wait_until)

DEPTH = "60.172421"  # Q8VZ106011 at 20 / 250 / 60
def active():
    window, caption = active_window()
    return window if caption == CAPTION else ""


def clear(which):
    set_selection("", which)


def main():
    with running([sys.argv[1]]) as program:
        def press(*keys):
            key(*keys, delay=12, clear_modifiers=True)

        def moves_on(what, *keys):
            before = active()
            press(*keys)

            def arrived():
                window = active()
                return window if window not in ("", before) else None
            return wait_until(what, arrived, watched=[program], last_seen=active)

        wait_until("the opening screen", active, watched=[program])
        moves_on("the series screen", "space")
        moves_on("the type screen", "Down", "Tab", "space")  # the second series
        type_text("Q8VZ106011")  # over the prompt, which the box selects
        moves_on("the input screen", "Tab", "space")
        type_text("20\t250\t60\t")
        result = moves_on("the result screen", "space")
        origin = re.search(r"Absolute upper-left X:\s+(-?\d+).*Absolute upper-left Y:\s+(-?\d+)",
                           output("xwininfo", "-id", result), re.S)
        left, top = int(origin.group(1)), int(origin.group(2))
        box_left, box_top, box_width, box_height = DEPTH_BOX
        middle_y = top + box_top + box_height // 2
        # The digits after the decimal mark, where a double click takes a word.
        fraction_x = left + box_left + 55

        def at(x, y):
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)

        def expect(what, which, wanted):
            try:
                wait_until(f"{what}: {wanted!r} in the {which}",
                           lambda: selection(which) == wanted, watched=[program])
            except Failure:
                raise Failure(f"{what}: the {which} holds {selection(which)!r}, not {wanted!r}")
            print(f"{what}: the {which} holds {wanted!r}")

        # The right button's menu, and its first entry, Copy.
        clear("clipboard")
        before = mapped_windows()
        at(fraction_x, middle_y)
        subprocess.run(["xdotool", "click", "3"], check=True)
        def menu_shown():
            return [g for w, g in mapped_windows().items() if w not in before]
        menu = wait_until("the depth's menu", menu_shown, watched=[program])[0]
        at(menu[0] + menu[2] // 2, menu[1] + 12)
        subprocess.run(["xdotool", "click", "1"], check=True)
        expect("Copy in the depth's menu", "clipboard", DEPTH)

        # A double click, then a triple click, on the digits after the mark,
        # each after a single click there, which selects nothing; then a
        # double click on the depth already selected.
        unselected = depth_pixels(result)
        for clicks, first_unselected in ((2, True), (3, True), (2, False)):
            clear("primary")
            if first_unselected:
                # On the first digit: far enough from the clicks below for
                # the window system not to count it as one of them.
                at(left + box_left + 5, middle_y)
                subprocess.run(["xdotool", "click", "1"], check=True)
                wait_until("the highlight gone", lambda: depth_pixels(result) == unselected, watched=[program])
            at(fraction_x, middle_y)
            subprocess.run(["xdotool", "click", "--repeat", str(clicks), "--delay", "80", "1"],
                           check=True)
            what = f"{clicks} clicks" + ("" if first_unselected else " on the depth selected")
            if first_unselected:
                expect(what, "primary", DEPTH)
            depth_highlighted(what, result, unselected, watched=[program])

        # A drag across the first digits only, from nothing selected (a drag
        # that starts on the selected depth drags the depth away).
        at(fraction_x, middle_y)
        subprocess.run(["xdotool", "click", "1"], check=True)
        wait_until("the highlight gone", lambda: depth_pixels(result) == unselected, watched=[program])
        clear("primary")
        at(left + box_left + 1, middle_y)
        subprocess.run(["xdotool", "mousedown", "1"], check=True)
        at(left + box_left + 20, middle_y)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)
        expect("a drag across part of it", "primary", DEPTH)
        depth_highlighted("a drag across part of it", result, unselected, watched=[program])
        print("PASS")


if __name__ == "__main__":
    run_test(main)
