#!/usr/bin/python3
"""Start-up time and peak memory of the program against the floor, a bare Qt
Widgets window with one label. Runs each RUNS times, alternating, on the X
display in $DISPLAY with no window manager, and reports medians and ratios.

Time: from starting the process until the X server reports the first
MapNotify of a new window. Memory: GNU time's maximum resident set size,
with the process stopped by SIGINT a moment after its window is mapped.
STARTUP_RUNNER runs both through a program such as wine.
Usage: startup.py PROGRAM FLOOR [RUNS]"""

import os
import queue
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def watch_maps(events):
    xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                           stdout=subprocess.PIPE, text=True, bufsize=1)
    def read():
        for line in xev.stdout:
            if line.startswith("MapNotify event"):
                events.put(time.monotonic())
    threading.Thread(target=read, daemon=True).start()
    return xev


def one_run(command, events):
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        while not events.empty():
            events.get_nowait()
        start = time.monotonic()
        process = subprocess.Popen(["/usr/bin/time", "-v", "-o", report.name] + command,
                                   start_new_session=True,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped = events.get(timeout=30)
        time.sleep(0.3)  # let it settle as a user would see it
        if command[0] == "wine":
            # A Windows program takes no SIGINT; GNU time must outlive it to report.
            with open(f"/proc/{process.pid}/task/{process.pid}/children") as children:
                for child in children.read().split():
                    os.kill(int(child), signal.SIGTERM)
        else:
            os.killpg(process.pid, signal.SIGINT)  # GNU time survives SIGINT and reports
        process.wait(timeout=30)
        peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report.read()).group(1))
        return (mapped - start) * 1000, peak


def main():
    runner = os.environ.get("STARTUP_RUNNER", "").split()
    program, floor = runner + [sys.argv[1]], runner + [sys.argv[2]]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    events = queue.Queue()
    xev = watch_maps(events)
    time.sleep(0.5)
    results = {"program": [], "floor": []}
    try:
        one_run(floor, events)  # a first start warms the file cache for both
        one_run(program, events)
        for _ in range(runs):
            results["program"].append(one_run(program, events))
            results["floor"].append(one_run(floor, events))
    finally:
        xev.terminate()

    medians = {}
    for name, samples in results.items():
        medians[name] = (statistics.median(s[0] for s in samples),
                         statistics.median(s[1] for s in samples))
        print(f"{name:8s} start-up to first map: {medians[name][0]:7.1f} ms median, "
              f"peak resident memory: {medians[name][1]:7.0f} KiB median ({runs} runs)")
    time_ratio = medians["program"][0] / medians["floor"][0]
    memory_ratio = medians["program"][1] / medians["floor"][1]
    print(f"ratio to the floor: start-up {time_ratio:.2f}, memory {memory_ratio:.2f}")


if __name__ == "__main__":
    main()
