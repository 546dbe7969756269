#!/usr/bin/python3
"""Clicks through the Windows setup by keyboard under Wine, as a person does:
welcome, licence, for all users or just me, folder, progress, and finish
with "Start Bore-depth calculator" ticked, after which the program's opening
screen must come up; it is closed again. Each page is pictured into OUT_DIR.
With "uninstall UNINSTALLER", goes through the uninstaller's pages instead.

Usage: setup_pages.py install SETUP.exe just-me|all-users OUT_DIR
       setup_pages.py uninstall UNINSTALL.exe OUT_DIR
       setup_pages.py refused-at-once SETUP.exe TEXT: its first window is a
       refusal that says TEXT
       setup_pages.py answer TITLE TEXT KEYS close|keep: a message of that
       title says TEXT; KEYS answer it, after the program is closed (close)
       setup_pages.py started|up: the program's opening screen comes up; it
       is closed again (started) or left open (up)
Run by a part (tests/windows/parts), with DISPLAY, a window manager and WINEPREFIX set."""

import os
import subprocess
import sys

import wine_pass
from wine_pass import Failure, key, picture, settled_pixels, wait_until, windows


def window_named(prefix):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{prefix}"],
                           capture_output=True, text=True)
    return found.stdout.split() if found.returncode == 0 else []


class Pages:
    def __init__(self, caption, out_dir, prefix):
        self.window = wait_until(f"the window \"{caption}\"", lambda: window_named(caption))[0]
        self.out_dir = out_dir
        self.prefix = prefix
        self.number = 0
        self.last = None
        self.activate()

    def activate(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], capture_output=True)

    def settle(self, name, changed=True, steady=2):
        """Waits until the window shows a page other than the last one and
        has not changed over `steady` looks, and pictures it."""
        self.last = settled_pixels(f"the page {name}", self.window, steady,
                                   unlike=self.last if changed else None)
        self.number += 1
        with open(os.path.join(self.out_dir, f"{self.prefix}{self.number}-{name}.png"), "wb") as f:
            f.write(picture(self.window))
        print(f"page {self.number}: {name}", flush=True)

    def next(self, name, *keys):
        self.activate()
        key(*keys)
        self.settle(name)


def install(setup, mode, out_dir):
    with wine_pass.running(["wine", setup]) as process:
        pages = Pages("Bore-depth calculator Setup", out_dir, f"setup-{mode}-")
        pages.settle("welcome", changed=False)
        pages.next("licence", "Return")
        pages.next("users", "Return")
        # The choice by its key, as a person who reads the underlined letter.
        pages.next("folder", "alt+a" if mode == "all-users" else "alt+m", "Return")
        # Install: the progress page goes on to the finish page by itself.
        pages.activate()
        key("Return")
        # Longer: the progress page may stand still a moment between two files.
        pages.settle("finish", steady=6)
        # The setup ends on Finish; the waits after it end on the program's window.
        wine_pass.program = None
        key("Return")  # Finish, with "Start Bore-depth calculator" ticked
        wait_until("the setup to end", lambda: process.poll() is not None)
        if process.returncode != 0:
            raise Failure(f"the setup ended with {process.returncode}")
        wait_until("the program started by the finish page", windows)
        wine_pass.close_every_window()
    print("PASS: the setup's pages clicked through by keyboard; it started the program")


def uninstall(uninstaller, out_dir):
    # The uninstaller copies itself away and starts the copy, so that it can
    # remove its own file: the window is the copy's.
    subprocess.run(["wine", uninstaller], check=True)
    pages = Pages("Bore-depth calculator Uninstall", out_dir, "uninstall-")
    pages.settle("confirm", changed=False)
    pages.activate()
    key("Return")  # Uninstall
    pages.settle("done", steady=6)
    key("Return")  # Close
    wait_until("the uninstaller to close",
               lambda: not window_named("Bore-depth calculator Uninstall"))
    print("PASS: the uninstaller's pages clicked through by keyboard")


def words_of(what, window):
    """The words a window shows once it has settled, read by OCR: Wine's
    message boxes copy no text."""
    settled_pixels(f"{what} to settle", window)
    read = subprocess.run(["convert", "png:-", "-colorspace", "Gray", "-resize", "300%", "png:-"],
                          input=picture(window), capture_output=True, check=True)
    return " ".join(subprocess.run(["tesseract", "-", "-", "--psm", "6"], input=read.stdout,
                                   capture_output=True).stdout.decode().split())


def refused_at_once(setup, text):
    """A setup that cannot install says so before its first page: its first
    window is the refusal, which OK answers, and it ends with 2."""
    with wine_pass.running(["wine", setup]) as process:
        first = wait_until("the setup's first window", lambda: window_named("Bore-depth calculator Setup"))[0]
        words = words_of("the setup's first window", first)
        if text not in words:
            raise Failure(f"the setup's first window reads {words!r}, not a refusal saying {text!r}")
        subprocess.run(["xdotool", "windowactivate", "--sync", first], capture_output=True)
        key("Return")
        wait_until("the setup to end", lambda: process.poll() is not None, may_end=True)
        if process.returncode != 2:
            raise Failure(f"the setup ended with {process.returncode}, not its refusal's 2")
    print("PASS: the setup refused before its first page")


def answer(title, text, keys, close_first):
    """Waits for a message titled title that says text, closes the program
    first if close_first is "close", and answers it with keys."""
    box = wait_until(f"the message \"{title}\"", lambda: window_named(title))[0]
    words = words_of(f"the message \"{title}\"", box)
    if text not in words:
        raise Failure(f"the message \"{title}\" reads {words!r}, not {text!r}")
    if close_first == "close":
        wine_pass.close_every_window()
    subprocess.run(["xdotool", "windowactivate", "--sync", box], capture_output=True)
    key(*keys.split())
    wait_until(f"the message \"{title}\" answered", lambda: box not in window_named(title))
    print(f"the message \"{title}\" answered with {keys}", flush=True)


def main(command, *arguments):
    if command == "install":
        install(*arguments)
    elif command == "uninstall":
        uninstall(*arguments)
    elif command == "refused-at-once":
        refused_at_once(*arguments)
    elif command == "answer":
        answer(*arguments)
    else:  # started, or up: the program is left running
        wait_until("the program's opening screen", windows)
        if command == "started":
            wine_pass.close_every_window()


if __name__ == "__main__":
    wine_pass.run_test(main, *sys.argv[1:])
