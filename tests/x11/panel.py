#!/usr/bin/python3
"""A desktop panel on the X display in $DISPLAY: a dock window along one edge
of the screen that reserves its strip through _NET_WM_STRUT_PARTIAL, as a
taskbar does, so that the window manager keeps it out of the work area.
Prints "ready" once mapped and stays until killed.

Usage: panel.py bottom|right THICKNESS"""

import ctypes
import signal
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                    ctypes.c_ulong]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

XA_ATOM, XA_CARDINAL, PROP_MODE_REPLACE = 4, 6, 0


def main():
    edge, thickness = sys.argv[1], int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    screen = x11.XDefaultScreen(display)
    width, height = x11.XDisplayWidth(display, screen), x11.XDisplayHeight(display, screen)
    if edge == "bottom":
        geometry = (0, height - thickness, width, thickness)
        # left, right, top, bottom, then the start and end of each strip
        strut = [0, 0, 0, thickness, 0, 0, 0, 0, 0, 0, 0, width - 1]
    else:
        geometry = (width - thickness, 0, thickness, height)
        strut = [0, thickness, 0, 0, 0, 0, 0, height - 1, 0, 0, 0, 0]
    root = x11.XDefaultRootWindow(display)
    window = x11.XCreateSimpleWindow(display, root, *geometry, 0, 0, 0x404040)

    def atom(name):
        return x11.XInternAtom(display, name.encode(), 0)
    dock = (ctypes.c_ulong * 1)(atom("_NET_WM_WINDOW_TYPE_DOCK"))
    x11.XChangeProperty(display, window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                        PROP_MODE_REPLACE, dock, 1)
    partial = (ctypes.c_ulong * 12)(*strut)
    x11.XChangeProperty(display, window, atom("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32,
                        PROP_MODE_REPLACE, partial, 12)
    x11.XChangeProperty(display, window, atom("_NET_WM_STRUT"), XA_CARDINAL, 32,
                        PROP_MODE_REPLACE, partial, 4)
    x11.XMapWindow(display, window)
    x11.XSync(display, 0)
    print("ready", flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    signal.pause()


if __name__ == "__main__":
    main()
