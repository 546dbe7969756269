#!/usr/bin/python3
"""Walks the real bore-depth.exe under Wine through every screen (both type
screens, a typed code, typed temperatures, a warning, the result) and writes
a picture of each window's client area into OUT_DIR (and one with its frame
into OUT_DIR/framed), then reads the depth
back through the clipboard. Run once with the machine's fonts and once with
a font set of Liberation alone, as a Western PC without Windows' Chinese
fonts has; compare.py then holds the two sets of pictures side by side.

With --western-fonts, the texts Windows' own fonts draw (the warning's
message, the context menus' entries) must also be dark enough to read.

Usage: faces.py EXE OUT_DIR [--western-fonts]. Run by run_wine.sh, with DISPLAY, a window
manager and WINEPREFIX set."""

import os
import subprocess
import sys

import contrast
import wine_pass
from systemtest import Failure
from wine_pass import (CAPTION, active_window, key, moves_on, picture, settled_pixels,
                       type_text, wait_until, windows)


def mapped_windows():
    """The ids of the root window's children that are on the screen: a menu
    is one of them, though it has no name to search by."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True,
                          check=True).stdout
    ids = [line.split()[0] for line in tree.splitlines() if line.strip().startswith("0x")]
    return {window for window in ids
            if "IsViewable" in subprocess.run(["xwininfo", "-id", window], capture_output=True,
                                              text=True).stdout}


def check_readable(out_dir, name, box=None, at_least=None):
    """Unless the machine's own fonts are drawn, which may be anything: Every line of text in the picture (in box, if given) reaches 4.5 : 1;
    or, in a menu, whose disabled entries are drawn faint on purpose, at
    least as many lines as it has enabled entries."""
    if not western_fonts:
        return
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
    """Opens a context menu, saves its picture and closes it again."""
    before = mapped_windows()
    open_menu()
    menu = wait_until(f"the {name}", lambda: sorted(mapped_windows() - before))[0]
    capture(out_dir, name, menu)
    width, height = window_size(menu)
    key("Escape")
    wait_until(f"the {name} to close", lambda: menu not in mapped_windows())
    # Inside its frame, whose sides would join every line into one.
    return (4, 4, width - 8, height - 8)


def window_size(window):
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                              capture_output=True, text=True, check=True).stdout
    size = dict(line.split("=") for line in geometry.split())
    return int(size["WIDTH"]), int(size["HEIGHT"])


def capture(out_dir, name, window=None):
    """Saves the window (the active one unless given) once it has stopped
    changing."""
    window = window or active_window()[0]
    settled_pixels(f"the {name} picture to settle", window)
    with open(os.path.join(out_dir, f"{name}.png"), "wb") as file:
        file.write(picture(window))
    # With its frame and caption too, for a person to look at.
    os.makedirs(os.path.join(out_dir, "framed"), exist_ok=True)
    subprocess.run(["import", "-frame", "-window", window,
                    os.path.join(out_dir, "framed", f"{name}.png")], check=True)


western_fonts = False


def main():
    global western_fonts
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
        capture(out_dir, "4-type-q8vz-typed")
        moves_on("the input screen", "Tab", "space")
        capture(out_dir, "5-input-empty")
        type_text("20")
        # Undo and Select All are enabled, the rest of the box's menu not.
        inside = capture_menu(out_dir, "6-input-box-menu", lambda: key("shift+F10"))
        check_readable(out_dir, "6-input-box-menu", inside, at_least=2)
        key("Tab")
        type_text("250")
        key("Tab")
        type_text("60")
        capture(out_dir, "6-input-typed")
        # A temperature below absolute zero: the warning says the limit in ℃.
        key("shift+Tab", "shift+Tab", "ctrl+a", "minus")
        type_text("300")
        key("Tab", "Tab", "Tab", "space")
        warning = wait_until("the warning", lambda: windows("Warning"))[0]
        capture(out_dir, "7-warning", warning)
        # The message, right of the icon and above the button.
        width, height = window_size(warning)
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
        inside = capture_menu(out_dir, "8-result-depth-menu", lambda: subprocess.run(
            ["xdotool", "mousemove", "--window", result, "150", "100", "click", "3"], check=True))
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        check_readable(out_dir, "8-result-depth-menu", inside, at_least=2)
        moves_on("the series screen again", "space")
        capture(out_dir, "9-series-again")
        moves_on("the type screen of Q8 VX", "Down", "Up", "Tab", "Tab", "space")
        capture(out_dir, "10-type-q8vx-prompt")
        print(f"pictures of every screen in {out_dir}; the depth read back: 60.172421", flush=True)


if __name__ == "__main__":
    wine_pass.run_test(main)
