#!/usr/bin/python3
"""Walks the real bore-depth.exe under Wine 10 through a whole pass of both
series by keyboard and checks, at each screen, what a Windows screen reader
reads through UI Automation, as uia_read.exe reads it: every screen's name
and description, each box's name and unit, the option buttons' names, the
type box (on a second visit too), every label, the focus moving as Tab
moves it (by focus-changed events, each of a named element), the depth and
"mm" on the result, and every warning's text, after which the focus is in
the box the warning names. Each focus move is checked where it settles:
the last focus-changed event and the one element with the keyboard focus;
each warning's OK must have the focus as it opens. These are what the screen reader test checks
Orca says on Linux.

Usage: screen_reader.py WINE UIA_READ.EXE BORE-DEPTH.EXE WORK. Run by
run_screen_reader.sh, with DISPLAY, a window manager and WINEPREFIX set."""

import os
import re
import subprocess
import sys

import wine_pass
from systemtest import CAPTION, Failure, output
from wine_pass import key, moves_on, type_text, wait_until

LINE = re.compile(r'^(\d+) (\S+) name=("(?:[^"\\]|\\.)*"|\?) help=("(?:[^"\\]|\\.)*"|\?) '
                  r'description=("(?:[^"\\]|\\.)*"|\?) value=("(?:[^"\\]|\\.)*"|\?) '
                  r'(\[[^]]*\]) focus=(\S+)$')

# A focus-changed event's element, as the COM handler reads it.
FOCUS = re.compile(r'^focus \d+ (\S+) name=("(?:[^"\\]|\\.)*"|\?) ')

GONE = re.compile(r'^focus \d+ Other name="" .*\[0,0,0,0\]')

# The kinds of element that can have the focus: a screen reader may say no
# more of one than its name, so none may be without.
FOCUSABLE = ("Button", "RadioButton", "Edit", "ComboBox", "CheckBox")

WEB_ADDRESS = "www.drq-mornvale.example"

# What UI Automation cannot tell under Wine 10, said once in the output.
UNTOLD = ("Wine 10 gives no Value pattern, so a box's value (the temperature typed, "
          "the type box's code) is not read back here; the depth is read as the name "
          "of its label")


def unquoted(text):
    return None if text == "?" else re.sub(r'\\(.)', r'\1', text[1:-1])


class Reader:
    def __init__(self, wine, client, work):
        self.wine, self.client, self.work = wine, client, work
        self.focus_log = os.path.join(work, "focus.log")
        self.listener = None

    def tree(self):
        """Every window of the program (and any warning), each a dict with its
        elements, as a screen reader finds them now."""
        lines = output(self.wine, self.client, "tree", timeout=60).splitlines()
        if "end" not in lines:
            return []
        windows = []
        for line in lines:
            match = LINE.match(line.strip())
            if not match:
                continue
            depth, kind, name, _, description, value, rect, focus = match.groups()
            element = {"depth": int(depth), "type": kind, "name": unquoted(name),
                       "description": unquoted(description), "value": unquoted(value),
                       "rect": rect, "focused": focus == "yes"}
            if element["depth"] == 0:
                windows.append({**element, "elements": []})
            elif windows:
                windows[-1]["elements"].append(element)
        return windows

    def active(self, caption=CAPTION):
        """The focused window of this caption, once a screen reader reads one."""
        def found():
            return next((w for w in self.tree() if w["name"] == caption and w["focused"]), None)
        return wait_until(f"a focused window {caption!r} read through UI Automation", found)

    def listen(self):
        """Starts recording every focus-changed event to focus.log."""
        log = open(self.focus_log, "w")
        self.listener = subprocess.Popen([self.wine, self.client, "focus", "3600"], stdout=log,
                                         stderr=subprocess.DEVNULL)
        wait_until("the focus listener", lambda: "listening" in self.focused_lines(0, True))

    def focused_lines(self, since=0, raw=False):
        with open(self.focus_log, encoding="utf-8", errors="replace") as log:
            lines = log.read().splitlines()
        return lines if raw else [l for l in lines[since:] if l.startswith("focus ")]

    def focus_moves(self, what, keys, kind, name):
        """Presses keys and waits until the focus settles on the element they
        move it to: the last focus-changed event names it, and of every
        element a screen reader finds, it alone has the keyboard focus (a
        combo box with its field, which bear one name)."""
        before = len(self.focused_lines())
        key(*keys)

        def last_event():
            events = [FOCUS.match(line) for line in self.focused_lines()[before:]]
            # As one screen closes and the next opens, Wine 10 now and then
            # reports the focus on an element already gone: no name, no kind
            # and no place on the screen, which a screen reader passes over.
            events = [match for match in events if match and not GONE.search(match.group(0))]
            for match in events:
                if not unquoted(match.group(2)):
                    raise Failure(f"{what}: the focus went to an element without a name: "
                                  f"{match.group(0)}")
            return (events[-1].group(1), unquoted(events[-1].group(2))) if events else None

        def settled():
            if last_event() != (kind, name):
                return False
            focused = self.focused_elements()
            if not (all(e["name"] == name for e in focused)
                    and any(e["type"] == kind for e in focused)):
                return False
            # Still the last, after the time the tree took to read.
            return last_event() == (kind, name)
        try:
            wait_until(f"{what}: focus on {kind} {name!r}", settled)
        except Failure:
            raise Failure(f"{what}: focus events {self.focused_lines()[before:]}, elements with "
                          f"the keyboard focus {self.focused_elements()}, not {kind} {name!r}")
        print(f"{what}: focus on {kind} {name!r}", flush=True)

    def focused_elements(self):
        return [e for window in self.tree() for e in window["elements"] if e["focused"]]

    def stop(self):
        if self.listener is not None:
            self.listener.kill()
            self.listener.wait()


def element(window, kind, name):
    found = [e for e in window["elements"] if e["type"] == kind and e["name"] == name]
    if not found:
        seen = [(e["type"], e["name"]) for e in window["elements"]]
        raise Failure(f"no {kind} {name!r} in the window {window['description']!r}: {seen}")
    return found[0]


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: {actual!r}, expected {expected!r}")
    print(f"{what}: {actual!r}", flush=True)


def screen(reader, description, labels=()):
    window = reader.active()
    expect("the screen's name", window["name"], CAPTION)
    if description is not None:  # the result screen's Return carries its description
        expect("the screen's description", window["description"], description)
    unnamed = [e for e in window["elements"] if e["type"] in FOCUSABLE and not e["name"]]
    if unnamed:
        raise Failure(f"{window['description']!r}: elements that can have the focus without a name: "
                      f"{unnamed}")
    for label in labels:
        element(window, "Text", label)
    if labels:
        print(f"the labels of {window['description']!r}: {list(labels)}", flush=True)
    return window


def warned(reader, message, keys, kind, name):
    """Presses keys (OK, by the keyboard), reads the warning they bring and its
    OK, which has the focus, answers it and waits for the focus to settle on
    the element it leaves the focus in."""
    key(*keys)
    warning = reader.active("Warning")
    element(warning, "Text", message)
    ok = element(warning, "Button", "OK")
    expect(f"the OK of {message!r} has the focus", ok["focused"], True)
    print(f"the warning's text: {message!r}", flush=True)
    reader.focus_moves(f"after {message!r}", ["space"], kind, name)
    wait_until("the screen back after the warning",
               lambda: not [w for w in reader.tree() if w["name"] == "Warning"])


def every_input_warning(reader):
    """From the focus in the empty room box: each kind of warning of the
    input screen, each leaving the focus in the box it names, or on OK."""
    to_ok = ["Tab", "Tab", "Tab"]
    room = ("Edit", "Room temperature")
    nozzle = ("Edit", "Nozzle temperature")
    mould = ("Edit", "Mould temperature")
    reader.focus_moves("Tab to OK with every box empty", to_ok, "Button", "OK")
    warned(reader, "Sorry! Please input the ROOM TEP first.", ["space"], *room)
    # Each box missing in turn, the ones before it filled.
    type_text("20")
    reader.focus_moves("Tab to OK past the empty nozzle box", to_ok, "Button", "OK")
    warned(reader, "Sorry! Please input the NOZZLE TEP first.", ["space"], *nozzle)
    type_text("250")
    reader.focus_moves("Tab to OK past the empty mould box", ["Tab", "Tab"], "Button", "OK")
    warned(reader, "Sorry! Please input the TOOLING TEP first.", ["space"], *mould)
    type_text("60")
    # A room temperature refused for what it is (Tab selects the box's text).
    reader.focus_moves("Shift+Tab back to the room box", ["shift+Tab", "shift+Tab"], *room)
    type_text("abc")
    reader.focus_moves("Tab to OK after 'abc'", to_ok, "Button", "OK")
    warned(reader, "Sorry! Please input the ROOM TEP as a number, such as 20.5.", ["space"], *room)
    key("minus")  # over the text the warning left selected (xdotool takes "-300" for an option)
    type_text("300")
    reader.focus_moves("Tab to OK after '-300'", to_ok, "Button", "OK")
    warned(reader, "Sorry! The ROOM TEP cannot be below -273.15 \u2103.", ["space"], *room)
    # A warning that names no box leaves the focus on OK.
    type_text("100000")
    reader.focus_moves("Tab to the nozzle box", ["Tab"], *nozzle)
    reader.focus_moves("Tab to the mould box", ["Tab"], *mould)
    type_text("0")
    reader.focus_moves("Tab to OK after '0'", ["Tab"], "Button", "OK")
    warned(reader, "Sorry! These temperatures give no valid depth.", ["space"], "Button", "OK")
    reader.focus_moves("Shift+Tab back to the room box", ["shift+Tab"] * 3, *room)


def walk(reader, series, code, depth, warnings=False):
    types = screen(reader, f"{series} Nozzle Type", (series, "Nozzle Type\uff1a"))
    box = element(types, "ComboBox", "Nozzle type")
    expect("the type box has the focus", box["focused"], True)
    type_text(code)  # over the prompt, which the box selects
    reader.focus_moves("Tab from the type box", ["Tab"], "Button", "OK")
    moves_on("the input screen", "space")
    boxes = screen(reader, "PLEASE INPUT",
                   ("PLEASE INPUT\uff1a", "ROOM TEP", "NOZZLE TEP", "   MOLD TEP"))
    for name in ("Room temperature", "Nozzle temperature", "Mould temperature"):
        expect(f"the unit of {name!r}", element(boxes, "Edit", name)["description"],
               "in degrees Celsius")
    units = [e for e in boxes["elements"] if e["type"] == "Text" and e["name"] == "\u2103"]
    expect("the unit labels beside the boxes", len(units), 3)
    expect("the room box has the focus", element(boxes, "Edit", "Room temperature")["focused"],
           True)
    if warnings:
        every_input_warning(reader)
    type_text("20")
    reader.focus_moves("Tab from the room box", ["Tab"], "Edit", "Nozzle temperature")
    type_text("250")
    reader.focus_moves("Tab from the nozzle box", ["Tab"], "Edit", "Mould temperature")
    type_text("60")
    reader.focus_moves("Tab from the mould box", ["Tab"], "Button", "OK")
    moves_on("the result screen", "space")
    result = screen(reader, None,
                    ("THE DEPTH OF THE BORE", "IN ROOM TEMPERATURE SHOULD BE",
                     "IF YOU HAVE ANY QUESTION, PLEASE CONTACT US OR OUR DISTRIBUTORS.",
                     WEB_ADDRESS))
    shown = element(result, "Text", depth)
    expect("the depth's description", shown["description"], "Bore depth in mm")
    element(result, "Text", "mm")
    back = element(result, "Button", "Return")
    expect("the Return button's description", back["description"],
           f"THE DEPTH OF THE BORE IN ROOM TEMPERATURE SHOULD BE {depth} mm")
    expect("the Return button has the focus", back["focused"], True)
    moves_on("the series screen again", "space")
    screen(reader, "Please choose the Nozzle Series")


def main(wine, client, exe, work):
    reader = Reader(wine, client, work)
    try:
        with wine_pass.running([wine, exe]):
            opening = screen(reader, f"Thanks for choosing DRQ MORNVale {WEB_ADDRESS}",
                             ("Thanks for choosing", "DRQ MORNVale", WEB_ADDRESS))
            expect("the opening screen's OK has the focus",
                   element(opening, "Button", "OK")["focused"], True)
            reader.listen()
            moves_on("the series screen", "space")
            series = screen(reader, "Please choose the Nozzle Series",
                            ("Please choose the", "Nozzle Series"))
            expect("the first series has the focus",
                   element(series, "RadioButton", "Q8 VX series")["focused"], True)
            element(series, "RadioButton", "Q8 VZ series")
            reader.focus_moves("Down on the series", ["Down"], "RadioButton", "Q8 VZ series")
            reader.focus_moves("Tab from the series", ["Tab"], "Button", "OK")
            moves_on("the type screen of Q8 VZ", "space")
            # Read as a screen reader reads a window that comes up, before a
            # key: until then Wine 10 may hand a focus event late or not at all.
            screen(reader, "Q8 VZ Nozzle Type")
            # OK on the untouched prompt: the warning, read as a screen reader reads it.
            reader.focus_moves("Tab from the prompt", ["Tab"], "Button", "OK")
            # It leaves the focus in the type box's field, named as the box is.
            warned(reader, "Sorry! Please select the NOZZLE TYPE first.", ["space"], "Edit",
                   "Nozzle type")
            walk(reader, "Q8 VZ", "Q8VZ106011", "60.172421", warnings=True)
            # Both options are Tab stops; the arrows mark the one they move to.
            reader.focus_moves("Down and Up on the series", ["Down", "Up"], "RadioButton",
                               "Q8 VX series")
            reader.focus_moves("Tab from the first series", ["Tab"], "RadioButton", "Q8 VZ series")
            reader.focus_moves("Tab from the second series", ["Tab"], "Button", "OK")
            moves_on("the type screen of Q8 VX", "space")
            walk(reader, "Q8 VX", "Q8VX208014", "80.228549")
            # A second visit: the untouched prompt stands for the type chosen before.
            reader.focus_moves("Down on the series again", ["Down"], "RadioButton",
                               "Q8 VZ series")
            reader.focus_moves("Tab from the series again", ["Tab"], "Button", "OK")
            moves_on("the type screen of Q8 VZ again", "space")
            again = screen(reader, "Q8 VZ Nozzle Type")
            expect("the type box's description on a second visit",
                   element(again, "Edit", "Nozzle type")["description"],
                   "OK uses Q8VZ106011, chosen before")
            wine_pass.close_every_window()
    finally:
        reader.stop()
    print("NOTE:", UNTOLD)
    print("PASS: a Windows screen reader reads every screen, label, box, unit, choice, focus "
          "move, warning and depth through UI Automation under Wine 10")


if __name__ == "__main__":
    wine_pass.run_test(main, *sys.argv[1:])
