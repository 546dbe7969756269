#!/usr/bin/python3
"""Walks the real bore-depth.exe under Wine through every screen (both type
screens, a typed code, typed temperatures, a warning, the result) and writes
a picture of each window's client area into OUT_DIR (and one with its frame
into OUT_DIR/framed), then reads the depth
back through the clipboard. Run once with the machine's fonts and once with
a font set of Liberation alone, as a Western PC without Windows' Chinese
fonts has; compare.py then holds the two sets of pictures side by side.

Usage: faces.py EXE OUT_DIR. Run by run_wine.sh, with DISPLAY, a window
manager and WINEPREFIX set."""

import os
import subprocess
import sys

import wine_pass
from wine_pass import (CAPTION, active_window, key, moves_on, picture, settled_pixels,
                       type_text, wait_until, windows)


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


def main():
    exe, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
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
        key("space")
        wait_until("the input screen back after the warning",
                   lambda: not windows("Warning") and active_window()[1] == CAPTION)
        key("ctrl+a")  # the focus is back in the box the warning names
        type_text("20")
        moves_on("the result screen", "Tab", "Tab", "Tab", "space")
        capture(out_dir, "8-result")
        wine_pass.copied("the depth", "60.172421")
        moves_on("the series screen again", "space")
        capture(out_dir, "9-series-again")
        moves_on("the type screen of Q8 VX", "Down", "Up", "Tab", "Tab", "space")
        capture(out_dir, "10-type-q8vx-prompt")
        print(f"pictures of every screen in {out_dir}; the depth read back: 60.172421", flush=True)


if __name__ == "__main__":
    wine_pass.run_test(main)
