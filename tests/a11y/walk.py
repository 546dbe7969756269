#!/usr/bin/python3
"""Walks one whole pass of the program through the accessibility bus, the way
an assistive client does: finds each control by its role and spoken name in
the active window, presses the buttons, marks the option, puts the type into
the type box, sets the three temperatures and reads the depth back.

Usage: walk.py PROGRAM [ARGS...]. Exit code 77: the accessibility stack is missing."""

import subprocess
import sys
import time

from gi.repository import GLib

from systemtest import CAPTION, Failure, end, run_test, skip, wait_until

try:
    import pyatspi
except ImportError:
    skip("python3-pyatspi is not installed", "the accessibility walk")

TIMEOUT = 20.0
# A screen reader works through every event before it speaks again; a type
# screen that sends hundreds while it opens leaves it silent for seconds.
MOST_EVENTS_WHILE_A_SCREEN_OPENS = 40  # a type screen sends 32, and sent 47 before its placeholder


class Walk:
    def __init__(self, command):
        self.process = subprocess.Popen(command)
        self.events = 0
        # A registered listener is what makes the program send its events.
        pyatspi.Registry.registerEventListener(self.count, "object", "window", "focus")
        self.app = self.wait_for("the program on the accessibility bus", self.application)

    def count(self, event):
        try:
            if event.host_application.get_process_id() == self.process.pid:
                self.events += 1
        except Exception:
            pass

    def pump(self, seconds):
        """Delivers events for this long instead of sleeping."""
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.01)

    def events_until_quiet(self, quiet=1.0):
        """Counts the program's events until none has come for `quiet` seconds."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            before = self.events
            self.pump(quiet)
            if self.events == before:
                return self.events
        raise Failure("the program never stopped sending events")

    def wait_for(self, what, probe):
        def tried():
            try:
                return probe()
            except Exception:  # the tree changes under us while windows come and go
                return None
        try:
            return wait_until(what, tried, timeout=TIMEOUT, watched=[self.process], pause=0.1,
                              sleep=self.pump)
        except Failure:
            self.dump()
            raise

    def application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def active_window(self):
        for window in self.app:
            if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
                return window
        return None

    def control(self, what, matches):
        def probe():
            window = self.active_window()
            return window and pyatspi.findDescendant(
                window, lambda a: a is not None and matches(a)
                and a.getState().contains(pyatspi.STATE_SHOWING))
        return self.wait_for(what, probe)

    def named(self, role, name):
        return self.control(repr(name), lambda a: a.getRole() == role and a.name == name)

    def press(self, accessible):
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        # Buttons offer Press; option buttons offer Toggle, which marks them.
        action.doAction(names.index("Press") if "Press" in names else names.index("Toggle"))

    def set_text(self, accessible, text):
        accessible.queryEditableText().setTextContents(text)
        field = accessible.queryText()
        self.wait_for(f"{text!r} in {accessible.name!r}",
                      lambda: field.getText(0, field.characterCount) == text)

    def dump(self, accessible=None, depth=0):
        for window in ([accessible] if accessible else list(self.app or [])):
            if window is None or depth > 4:
                continue
            print("  " * depth, window.getRoleName(), repr(window.name))
            for child in window:
                self.dump(child, depth + 1)

    def described(self, accessible, description):
        if accessible.description != description:
            raise Failure(f"{accessible.getRoleName()} {accessible.name!r} described as "
                                 f"{accessible.description!r}, expected {description!r}")
        print(accessible.getRoleName() + ":", repr(accessible.name), "-", accessible.description)

    def finish(self):
        end(self.process)


def labelled_by(accessible):
    return [relation.getTarget(i).name for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def main():
    walk = Walk(sys.argv[1:])
    try:
        opening = walk.wait_for("the opening window", walk.active_window)
        print("opening window:", opening.getRoleName(), repr(opening.name))
        if opening.getRole() != pyatspi.ROLE_FRAME or opening.name != CAPTION:
            raise Failure("the window is not presented as a frame with its caption")
        walk.described(opening, "Thanks for choosing DRQ MORNVale www.drq-mornvale.example")
        walk.press(walk.named(pyatspi.ROLE_PUSH_BUTTON, "OK"))

        option = walk.named(pyatspi.ROLE_RADIO_BUTTON, "Q8 VZ series")
        walk.described(walk.active_window(), "Please choose the Nozzle Series")
        walk.press(option)
        walk.wait_for("Q8 VZ marked", lambda: option.getState().contains(pyatspi.STATE_CHECKED))
        walk.events_until_quiet()
        walk.events = 0
        walk.press(walk.named(pyatspi.ROLE_PUSH_BUTTON, "OK"))

        combo = walk.control("the type box", lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX)
        opened_with = walk.events_until_quiet()
        print("events while the type screen opened:", opened_with)
        if opened_with > MOST_EVENTS_WHILE_A_SCREEN_OPENS:
            raise Failure(f"{opened_with} events while the type screen opened")
        walk.described(walk.active_window(), "Q8 VZ Nozzle Type")
        print("type box, labelled by", labelled_by(combo), "shows", repr(combo.name))
        if labelled_by(combo) != ["Nozzle Type："]:
            raise Failure("the type box has no label a screen reader can name it by")
        codes = [item.name for part in combo if part.getRole() == pyatspi.ROLE_LIST
                 for item in part]
        if len(codes) != 27 or "Q8VZ106011" not in codes:
            raise Failure(f"the type list holds {codes}")
        # Qt offers the list items only a Toggle action, which moves the list's
        # selection without choosing; a code in the type box counts as chosen.
        field = next(part for part in combo if part.getRole() == pyatspi.ROLE_TEXT)
        walk.set_text(field, "Q8VZ106011")
        walk.press(walk.named(pyatspi.ROLE_PUSH_BUTTON, "OK"))

        for name, value in (("Room temperature", "20"),
                            ("Nozzle temperature", "250"),
                            ("Mould temperature", "60")):
            box = walk.named(pyatspi.ROLE_TEXT, name)
            print("text box", repr(name), "labelled by", labelled_by(box), "-", box.description)
            if box.description != "in degrees Celsius":
                raise Failure(f"the box {name!r} does not say its unit")
            walk.set_text(box, value)
        walk.described(walk.active_window(), "PLEASE INPUT")
        walk.press(walk.named(pyatspi.ROLE_PUSH_BUTTON, "OK"))

        depth = walk.control("the depth", lambda a: a.description == "Bore depth in mm")
        print("depth read from the result screen:", repr(depth.name), "-", depth.description)
        if depth.name != "60.172421":
            raise Failure(f"depth {depth.name!r}, expected '60.172421'")
        # Said by the button that has the focus, which a screen reader tells
        # again when asked where the user is, and not by the window as well.
        back = walk.named(pyatspi.ROLE_PUSH_BUTTON, "Return")
        walk.described(back, "THE DEPTH OF THE BORE IN ROOM TEMPERATURE SHOULD BE 60.172421 mm")
        walk.described(walk.active_window(), "")

        walk.press(back)
        walk.named(pyatspi.ROLE_RADIO_BUTTON, "Q8 VX series")
        print("PASS: a whole pass through the accessibility bus")
    finally:
        walk.finish()


if __name__ == "__main__":
    run_test(main)
