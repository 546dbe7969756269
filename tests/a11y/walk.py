#!/usr/bin/python3
"""Walks one whole pass of the program through the accessibility bus, the way
an assistive client does: finds each control by its role and spoken name,
presses buttons, marks the option, chooses the type, sets the temperatures and
reads the depth back. Exit code 77 means the accessibility stack is missing."""

import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    print("SKIP: python3-pyatspi is not installed; the accessibility walk did not run")
    sys.exit(77)

TIMEOUT = 20.0


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under us while windows come and go
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.get_process_id() == pid or app.name == "bore-depth"):
            return app
    return None


def find(root, role, name):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role and a.name == name
    )


def windows(app):
    """The program's open windows: the application's children."""
    return [w for w in app if w is not None]


def control(app, role, name):
    """The control in the program's active window, as a user would reach it."""
    def probe():
        for window in windows(app):
            if not window.getState().contains(pyatspi.STATE_ACTIVE):
                continue
            hit = find(window, role, name)
            if hit is not None and hit.getState().contains(pyatspi.STATE_SHOWING):
                return hit
        return None
    try:
        return wait_for(f"{name!r}", probe)
    except AssertionError:
        print("program exit status:", PROCESS.poll())
        for window in windows(app):
            dump(window)
        raise


def dump(accessible, depth=0):
    if accessible is None or depth > 4:
        return
    print("  " * depth, accessible.getRoleName(), repr(accessible.name))
    for child in accessible:
        dump(child, depth + 1)


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = names.index("Press") if "Press" in names else 0
    action.doAction(index)


def set_text(accessible, text):
    editable = accessible.queryEditableText()
    editable.setTextContents(text)


def main():
    program = sys.argv[1]
    global PROCESS
    process = PROCESS = subprocess.Popen(sys.argv[1:])
    try:
        app = wait_for("the program on the accessibility bus", lambda: application(process.pid))
        print("windows:", [w.name for w in windows(app)])
        press(control(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))

        option = control(app, pyatspi.ROLE_RADIO_BUTTON, "Q8 VZ series")
        press(option)
        wait_for("Q8 VZ marked", lambda: option.getState().contains(pyatspi.STATE_CHECKED))
        press(control(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))

        combo = control(app, pyatspi.ROLE_COMBO_BOX, "--Please Select--")
        labels = [target.name for relation in combo.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        print("type box labelled by:", labels)
        if "Nozzle Type：" not in labels:
            raise AssertionError(f"the type box is labelled by {labels}")
        choose(combo, "Q8VZ106011")
        press(control(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))

        for name, value in (("Room temperature in ℃", "20"),
                            ("Nozzle temperature in ℃", "250"),
                            ("Mould temperature in ℃", "60")):
            set_text(control(app, pyatspi.ROLE_TEXT, name), value)
        press(control(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))

        depth_label = wait_for("the depth label", lambda: next(
            (label for window in windows(app)
             if window.getState().contains(pyatspi.STATE_ACTIVE)
             for label in [pyatspi.findDescendant(
                 window, lambda a: a is not None and a.description == "Bore depth in mm")]
             if label is not None), None))
        depth = depth_label.name
        print("depth read from the result screen:", depth)
        if depth != "60.172421":
            raise AssertionError(f"depth {depth!r}, expected '60.172421'")

        press(control(app, pyatspi.ROLE_PUSH_BUTTON, "Return"))
        control(app, pyatspi.ROLE_RADIO_BUTTON, "Q8 VX series")
        print("PASS: a whole pass through the accessibility bus")
    finally:
        process.terminate()
        process.wait(timeout=10)


def choose(combo, item):
    """Puts a code of the list into the type box through its text field. Qt's
    bridge offers the list items only a Toggle action, which moves the list's
    selection without choosing; the type screen takes a code in its box as the
    choice."""
    entries = [entry.name for child in combo if child.getRole() == pyatspi.ROLE_LIST
               for entry in child]
    if item not in entries:
        raise AssertionError(f"no list item {item!r} in {entries}")
    field = next(child for child in combo if child.getRole() == pyatspi.ROLE_TEXT)
    set_text(field, item)
    text = field.queryText()
    wait_for(f"{item} in the type box", lambda: text.getText(0, text.characterCount) == item)


if __name__ == "__main__":
    main()
