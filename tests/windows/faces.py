#!/usr/bin/python3
"""Walks the real bore-depth.exe under Wine through every screen (both type
screens, a typed code, typed temperatures, a warning, the result, the box's
and the depth's context menus) and writes a picture of each window's client
area into OUT_DIR (and one with its frame into OUT_DIR/framed), then reads
the depth back through the clipboard. Run once with the machine's fonts and
once with a Western PC's (Liberation and Wine's Tahoma, without Windows'
Chinese fonts); faces.sh then compares the two sets of pictures.

With --western-fonts, the texts Windows' own fonts draw (the warning's
message, the context menus' enabled entries) must also reach 4.5 : 1; the
machine's fonts may be any face, so they are not judged.

Usage: faces.py EXE OUT_DIR [--western-fonts]. Run by a part (tests/windows/parts), with
DISPLAY, a window manager and WINEPREFIX set."""

import os
import subprocess
import sys

import contrast
import wine_pass
from systemtest import DEPTH_BOX, Failure, depth_highlighted, depth_pixels, mapped_windows
from wine_pass import (CAPTION, active_window, key, moves_on, picture, settled_pixels,
                       type_text, wait_until, windows)


def check_readable(out_dir, name, box=None, at_least=None):
    """Every line of text in the picture (in box, if given) reaches 4.5 : 1;
    or, in a menu, whose disabled entries are drawn faint on purpose, at
    least as many lines as it has enabled entries."""
    png = os.path.join(out_dir, f"{name}.png")
    background, lines = contrast.text_lines(contrast.pixels(png, box))
    # A mnemonic's underline or a separator is a line of a pixel or two.
    texts = [line for line in lines if line["height"] >= 4]
    readable = [line for line in texts if contrast.readable(line)]
    enough = len(readable) >= at_least if at_least is not None else (texts and readable == texts)
    if not enough:
        raise Failure(f"the text of the {name} picture is too faint to read: "
                      f"{contrast.describe(background, texts)}")


def capture_menu(out_dir, name, open_menu):
    """Opens a context menu, saves its picture and closes it again; returns
    the box inside its frame, whose sides would join every line into one."""
    before = mapped_windows()
    open_menu()
    menu, (_, _, width, height) = wait_until(
        f"the {name}", lambda: sorted((w, g) for w, g in mapped_windows().items()
                                      if w not in before))[0]
    capture(out_dir, name, menu)
    key("Escape")
    wait_until(f"the {name} to close", lambda: menu not in mapped_windows())
    return (4, 4, width - 8, height - 8)


def capture(out_dir, name, window=None):
    """Saves the window (the active one unless given) once it has stopped
    changing: two looks alike. Not more: Wine blinks a box's caret every
    half second."""
    window = window or active_window()[0]
    settled_pixels(f"the {name} picture to settle", window)
    with open(os.path.join(out_dir, f"{name}.png"), "wb") as file:
        file.write(picture(window))
    # With its frame and caption too, for a person to look at.
    os.makedirs(os.path.join(out_dir, "framed"), exist_ok=True)
    subprocess.run(["import", "-frame", "-window", window,
                    os.path.join(out_dir, "framed", f"{name}.png")], check=True)


def all_typed(what, text):
    """Waits until the box with the keyboard holds the text typed, whole: a
    program still taking the keys on a loaded machine shows a box half typed
    that stays so for a moment. Through the clipboard (Ctrl+A, Ctrl+C), then
    End, which leaves the box as typing it left it."""
    key("ctrl+a")
    wine_pass.copied(what, text)
    key("End")


def selected_whole(result):
    """A double click, a triple click and a double click on the depth
    already selected each draw the whole depth highlighted."""
    left, top, width, height = DEPTH_BOX

    def click(x, times):
        subprocess.run(["xdotool", "mousemove", "--window", result, str(left + x), str(top + height // 2),
                        "click", "--repeat", str(times), "--delay", "80", "1"], check=True)
    unselected = depth_pixels(result)
    for clicks, first_unselected in ((2, True), (3, True), (2, False)):
        if first_unselected:
            # On the first digit: far enough from the clicks below for Windows
            # not to count it as one of them.
            click(5, 1)
            wait_until("the highlight gone", lambda: depth_pixels(result) == unselected)
        click(55, clicks)
        depth_highlighted(f"{clicks} clicks" + ("" if first_unselected else " on the depth selected"),
                          result, unselected)
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)


def main():
    exe, out_dir = sys.argv[1], sys.argv[2]
    western_fonts = sys.argv[3:] == ["--western-fonts"]
    os.makedirs(out_dir, exist_ok=True)
    # Off every window: a control under the pointer is drawn hovered.
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    with wine_pass.running(["wine", exe]):
        wait_until("the opening screen to be active", lambda: active_window()[1] == CAPTION)
        capture(out_dir, "1-opening")
        moves_on("the series screen", "space")
        capture(out_dir, "2-series")
        moves_on("the type screen of Q8 VZ", "Down", "Tab", "space")
        capture(out_dir, "3-type-q8vz-prompt")
        type_text("Q8VZ106011")  # over the prompt, which the box selects
        all_typed("the code typed", "Q8VZ106011")
        capture(out_dir, "4-type-q8vz-typed")
        moves_on("the input screen", "Tab", "space")
        capture(out_dir, "5-input-empty")
        type_text("20")
        # Undo and Select All are enabled, the rest of the box's menu not.
        inside = capture_menu(out_dir, "6-input-box-menu", lambda: key("shift+F10"))
        if western_fonts:
            check_readable(out_dir, "6-input-box-menu", inside, at_least=2)
        key("Tab")
        type_text("250")
        key("Tab")
        type_text("60")
        all_typed("the temperatures typed", "60")
        capture(out_dir, "6-input-typed")
        # A temperature below absolute zero: the warning says the limit in ℃.
        key("shift+Tab", "shift+Tab", "ctrl+a", "minus")
        type_text("300")
        key("Tab", "Tab", "Tab", "space")
        warning = wait_until("the warning", lambda: windows("Warning"))[0]
        capture(out_dir, "7-warning", warning)
        # The message, right of the icon and above the button.
        _, _, width, height = mapped_windows()[hex(int(warning))]  # xdotool's ids are decimal
        if western_fonts:
            check_readable(out_dir, "7-warning", (48, 0, width - 48, height // 2))
        key("space")
        wait_until("the input screen back after the warning",
                   lambda: not windows("Warning") and active_window()[1] == CAPTION)
        key("ctrl+a")  # the focus is back in the box the warning names
        type_text("20")
        moves_on("the result screen", "Tab", "Tab", "Tab", "space")
        capture(out_dir, "8-result")
        wine_pass.copied("the depth", "60.172421")
        result = active_window()[0]
        left, top, width, height = DEPTH_BOX
        inside = capture_menu(out_dir, "8-result-depth-menu", lambda: subprocess.run(
            ["xdotool", "mousemove", "--window", result, str(left + width // 2),
             str(top + height // 2), "click", "3"], check=True))
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        if western_fonts:
            check_readable(out_dir, "8-result-depth-menu", inside, at_least=2)
        else:
            selected_whole(result)
        moves_on("the series screen again", "space")
        capture(out_dir, "9-series-again")
        moves_on("the type screen of Q8 VX", "Down", "Up", "Tab", "Tab", "space")
        capture(out_dir, "10-type-q8vx-prompt")
        print(f"pictures of every screen in {out_dir}; the depth read back: 60.172421", flush=True)


if __name__ == "__main__":
    wine_pass.run_test(main)
