#!/usr/bin/python3
"""Walks a whole pass of the program with the keyboard only, as a blind user
with Orca does, and checks what Orca gave to speech: each screen's
description, each box with its unit, the chosen type, the depth with "mm",
and a warning's title and text. The program starts before Orca, on a desktop
whose accessibility switch is off, and once more after it.

Usage: listen.py WORK PROGRAM. WORK holds spoken.log, which speech-dispatcher
appends every spoken text to. Run by run_orca.sh."""

import os
import re
import statistics
import subprocess
import sys
import time

from systemtest import TIMEOUT, Failure, end, key, run_test, type_text, wait_until, windows


def spoken_as(phrase):
    """The phrase as speech has it: any run of blanks between its words."""
    return re.compile(r"\s+".join(map(re.escape, phrase.split())), re.IGNORECASE)


class Listener:
    def __init__(self, work):
        self.work = work
        self.log = os.path.join(work, "spoken.log")
        self.heard = ""  # everything spoken since the start
        self.cursor = 0  # what an expectation has consumed of it
        self.processes = []

    def start(self, name, command, **kwargs):
        out = open(os.path.join(self.work, name + ".log"), "w")
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, **kwargs)
        self.processes.append((name, process))
        return process

    def end(self, process):
        """Ends one of the processes started, which may then not be running."""
        self.processes = [(n, p) for n, p in self.processes if p is not process]
        end(process)

    def stop(self):
        for name, process in reversed(self.processes):
            end(process)

    def read(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            self.heard = log.read()

    def wait_until(self, what, probe, timeout=TIMEOUT):
        """Waits for probe while every process started still runs."""
        return wait_until(what, probe, timeout, watched=self.processes)

    def hear(self, *phrases, timeout=TIMEOUT):
        """Waits until each phrase has been spoken, in this order, after what
        was heard before; returns the seconds it took for the first."""
        started = time.monotonic()
        first = None
        for phrase in phrases:
            pattern = spoken_as(phrase)

            def found():
                self.read()
                return pattern.search(self.heard, self.cursor)

            try:
                match = self.wait_until(repr(phrase), found, timeout)
            except Failure:
                print("---- spoken since the last expectation:")
                print(self.heard[self.cursor:])
                raise
            if first is None:
                first = time.monotonic() - started
            self.cursor = match.end()
        print(f"heard after {first:.2f} s: " + " | ".join(phrases))
        return first

    def said_once(self, phrase, since, times=1):
        """Fails unless phrase was spoken once (or `times` times) from offset
        since on."""
        self.read()
        pattern = spoken_as(phrase)
        said = len(pattern.findall(self.heard, since))
        if said != times:
            print("---- spoken:")
            print(self.heard[since:])
            raise Failure(f"{phrase!r} spoken {said} times, not {times}")

    def key(self, *keys):
        key(*keys, delay=12, clear_modifiers=True)

    def type(self, text):
        type_text(text, delay=50)


def accessibility_switch(on):
    """Sets the desktop's switch, as a desktop without a screen reader has it."""
    for name in ("IsEnabled", "ScreenReaderEnabled"):
        subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", f"string:{name}",
                        f"variant:boolean:{'true' if on else 'false'}"],
                       check=True, stdout=subprocess.DEVNULL)


def own_orca():
    """Orca in a process namespace of its own: it sees no other Orca of the
    same user on the machine, so it neither refuses to start beside one nor
    ends one, and when its unshare is ended it is killed with it."""
    isolate = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        # The same user inside, so that the session bus still knows it.
        isolate[1:1] = ["--user", "--map-current-user"]
    return isolate + ["orca"]


def window_shown(listener):
    listener.wait_until("the program's window", windows)


def main():
    work, program = sys.argv[1], sys.argv[2:]
    listener = Listener(work)
    latencies = {}

    def opens(screen, *phrases):
        """Presses space on the focused button and hears the next screen."""
        listener.key("space")
        latencies[screen] = listener.hear(*phrases)

    try:
        listener.start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0"])
        # The hard order: the program starts first, on a desktop whose
        # accessibility switch is off, and the screen reader comes later.
        accessibility_switch(False)
        env = {k: v for k, v in os.environ.items() if k != "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}
        env["QT_QPA_PLATFORM"] = "xcb"
        first = listener.start("program", program, env=env)
        window_shown(listener)
        listener.start("orca", own_orca())
        listener.hear("Screen reader on")
        listener.hear("calculation program frame",
                      "Thanks for choosing DRQ MORNVale www.drq-mornvale.example",
                      "OK push button")

        opens("series", "calculation program frame", "Please choose the Nozzle Series",
              "Q8 VX series", "not selected radio button")
        listener.key("Down")
        listener.hear("Q8 VZ series", "selected radio button")
        listener.key("Tab")
        listener.hear("OK push button")

        opens("types", "calculation program frame", "Q8 VZ Nozzle Type",
              "Nozzle Type", "editable combo box", "--Please Select--")
        listener.key("Tab")
        listener.hear("OK push button")
        listener.key("space")
        listener.hear("alert Warning", "Sorry! Please select the NOZZLE TYPE first.")
        # The warning answered, the focus is back in the type box: its text
        # is said once, selected; a code chosen from the list is said once too.
        since = listener.cursor
        listener.key("Return")
        listener.hear("Nozzle Type", "editable combo box", "--Please Select-- selected")
        listener.said_once("--Please Select--", since)
        since = listener.cursor
        listener.key("Down")
        listener.hear("Q8VZ104011")
        listener.key("Tab")
        listener.hear("OK push button")
        listener.said_once("Q8VZ104011", since)

        opens("input", "calculation program frame", "PLEASE INPUT",
              "ROOM TEP text", "in degrees Celsius")
        # Each value is echoed key by key; Tab then moves to what is heard next.
        for value, after in (("20", ("NOZZLE TEP text", "in degrees Celsius")),
                             ("250", ("MOLD TEP text", "in degrees Celsius")),
                             ("60", ("OK push button",))):
            listener.type(value)
            # Each key's echo cuts short the one before it that is still
            # waiting for speech: on a busy machine only the last is sure.
            listener.hear(value[-1])
            listener.key("Tab")
            listener.hear(*after)

        # Back into a box: its text is said once, whole and selected.
        listener.key("shift+Tab")
        since = listener.cursor
        listener.hear("MOLD TEP text", "60 selected", "in degrees Celsius")
        listener.said_once("60 selected", since)
        listener.key("Tab")
        listener.hear("OK push button")

        since = listener.cursor
        depth = "THE DEPTH OF THE BORE IN ROOM TEMPERATURE SHOULD BE 40.128741 mm"
        opens("result", "calculation program frame", "Return push button", depth)
        # Where am I (the keypad's Enter) tells the depth again: counted once
        # that answer is heard, so that a slow Orca's answer, come before the
        # count or after it, is always in it. Said twice as the screen came
        # up, it would be three times.
        listener.key("KP_Enter")
        listener.hear("Return push button", depth)
        listener.said_once(depth, since, times=2)

        # A second visit: the untouched prompt stands for the type chosen before.
        opens("series again", "Please choose the Nozzle Series", "Q8 VX series")
        listener.key("Down")
        listener.hear("Q8 VZ series", "selected radio button")
        listener.key("Tab")
        listener.hear("OK push button")
        opens("types again", "Q8 VZ Nozzle Type", "Nozzle Type", "editable combo box",
              "--Please Select--", "OK uses Q8VZ104011, chosen before")

        # The other order: the screen reader runs, the program starts.
        listener.end(first)
        listener.start("program again", program, env=env)
        latencies["started after Orca"] = listener.hear(
            "calculation program frame",
            "Thanks for choosing DRQ MORNVale www.drq-mornvale.example", "OK push button")

        # Reported, not asserted: a loaded machine must not fail the test.
        changes = sorted(seconds for screen, seconds in latencies.items()
                         if screen != "started after Orca")
        print("seconds from the key to the first word of each screen:",
              ", ".join(f"{screen} {seconds:.2f}" for screen, seconds in latencies.items()))
        print(f"screen changes: median {statistics.median(changes):.2f} s, "
              f"worst {changes[-1]:.2f} s over {len(changes)}")
        listener.read()
        print("---- everything given to speech:")
        print(listener.heard.rstrip())
        print("PASS: Orca spoke every screen, box, choice, warning and the depth")
    finally:
        listener.stop()


if __name__ == "__main__":
    run_test(main)
