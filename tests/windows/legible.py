#!/usr/bin/python3
"""Reads a warning and a context menu of the real bore-depth.exe under Wine
as a person would, through Debian's OCR engine, at the scale the prefix is
set to: the warning's text must read exactly, and so must each entry of
the temperature box's menu. A contrast check cannot tell a letter that
lost its strokes (the ink is still black); a reader can.

Usage: legible.py EXE SCALE OUT_DIR (SCALE 1, 1.5, 2). Run by parts/faces.sh
in the prefix with a Western PC's fonts, with DISPLAY, a window manager and
WINEPREFIX set; the pictures read are kept in OUT_DIR."""

import os
import subprocess
import sys

import wine_pass
from systemtest import Failure, mapped_windows
from wine_pass import CAPTION, active_window, key, moves_on, picture, settled_pixels, type_text, \
    wait_until, windows

WARNING = "Sorry! Please input the NOZZLE TEP first."
MENU = ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"]


def read(png, box, name, out_dir):
    """The lines tesseract reads in the box (left, top, width, height) of
    the picture, enlarged and framed in white as it reads best."""
    os.makedirs(out_dir, exist_ok=True)
    whole = os.path.join(out_dir, f"{name}.png")
    with open(whole, "wb") as file:
        file.write(png)
    left, top, width, height = box
    prepared = os.path.join(out_dir, f"{name}.read.png")
    subprocess.run(["convert", whole, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                    "-colorspace", "Gray", "-normalize", "-resize", "300%", "-bordercolor", "white",
                    "-border", "30", prepared], check=True)
    text = subprocess.run(["tesseract", prepared, "-", "--psm", "6"], capture_output=True,
                          text=True, check=True).stdout
    return [line.strip() for line in text.splitlines() if line.strip()]


def main():
    exe, scale, out_dir = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    with wine_pass.running(["wine", exe]):
        wait_until("the opening screen to be active", lambda: active_window()[1] == CAPTION)
        moves_on("the series screen", "space")
        moves_on("the type screen of Q8 VZ", "Down", "Tab", "space")
        type_text("Q8VZ106011")
        moves_on("the input screen", "Tab", "space")
        type_text("20")
        # The box's menu: Undo and Select All enabled, the rest faint.
        before = mapped_windows()
        key("shift+F10")
        menu, (_, _, width, height) = wait_until(
            "the box's menu", lambda: sorted((w, g) for w, g in mapped_windows().items()
                                            if w not in before))[0]
        settled_pixels("the menu to settle", menu)
        # Inside its frame, the entries' names: left of the shortcuts.
        lines = read(picture(menu), (4, 4, width * 55 // 100, height - 8), "menu", out_dir)
        key("Escape")
        wait_until("the menu to close", lambda: menu not in mapped_windows())
        if lines != MENU:
            raise Failure(f"at {scale:g}x the box's menu reads {lines}, not {MENU}")
        print(f"at {scale:g}x the box's menu reads {', '.join(lines)}", flush=True)
        # OK with the nozzle box empty.
        key("Tab", "Tab", "Tab", "space")
        warning = wait_until("the warning", lambda: windows("Warning"))[0]
        settled_pixels("the warning to settle", warning)
        _, _, width, height = mapped_windows()[hex(int(warning))]  # xdotool's ids are decimal
        icon = int(48 * scale)
        lines = read(picture(warning), (icon, 0, width - icon, height // 2), "warning", out_dir)
        key("space")
        wait_until("the warning gone", lambda: not windows("Warning"))
        if lines != [WARNING]:
            raise Failure(f"at {scale:g}x the warning reads {lines}, not {WARNING!r}")
        print(f"at {scale:g}x the warning reads {lines[0]!r}", flush=True)


if __name__ == "__main__":
    wine_pass.run_test(main)
