#!/usr/bin/env python3
"""GNOME's own input and pictures, for the desktop scripts: a hand on mutter's seat
through its RemoteDesktop D-Bus service (what GNOME's remote desktop uses), and a
picture of the whole stage through GNOME Shell's Screenshot service. Both reach what
XWayland never sees: GNOME Shell's own dialogs (the screenshot permission is one) and
the compositor's pointer itself.

  mutter_input.py to X Y              puts the pointer at X Y
  mutter_input.py glide DX DY [STEP]  relative motion, STEP pixels a step, a hand's pace
  mutter_input.py click [BUTTON]      presses and releases a button (1 left, 3 right)
  mutter_input.py key NAME...         presses and releases each key in turn (Tab, Return,
                                      Escape, space, Shift_L, Control_L)
  mutter_input.py shot FILE           writes a picture of the whole desktop to FILE

Relative motion only: absolute motion needs a screen-cast stream (PipeWire). "to" first
pushes the pointer into the top left corner, where mutter holds it, then moves it on.
The session ends with the program, and mutter lets go of whatever it still holds down.
GNOME Shell takes pictures only for a few programs it knows by their bus names; on the
desktop scripts' private bus this helper takes one of those names."""
import sys
import time

from gi.repository import Gio, GLib

MUTTER = "org.gnome.Mutter.RemoteDesktop"
SESSION = MUTTER + ".Session"
KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "space": 0x20,
           "Shift_L": 0xFFE1, "Control_L": 0xFFE3}
BTN_LEFT = 0x110  # evdev: mutter takes buttons as the kernel numbers them
STEP_PAUSE = 0.06  # between motion steps: a hand's pace, a few steps a tick


def call(bus, name, path, interface, method, args=None, reply=None):
    return bus.call_sync(name, path, interface, method, args,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 10000, None)


class Seat:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        (self.path,) = call(self.bus, MUTTER, "/org/gnome/Mutter/RemoteDesktop", MUTTER,
                            "CreateSession", None, "(o)").unpack()
        self.session("Start")

    def session(self, method, args=None):
        call(self.bus, MUTTER, self.path, SESSION, method, args)

    def motion(self, dx, dy):
        self.session("NotifyPointerMotionRelative", GLib.Variant("(dd)", (dx, dy)))

    def glide(self, dx, dy, step):
        steps = max(1, round(max(abs(dx), abs(dy)) / step))
        done_x = done_y = 0
        for i in range(1, steps + 1):
            x, y = round(dx * i / steps), round(dy * i / steps)
            self.motion(x - done_x, y - done_y)
            done_x, done_y = x, y
            time.sleep(STEP_PAUSE)

    def button(self, number, pressed):
        evdev = {1: BTN_LEFT, 2: BTN_LEFT + 2, 3: BTN_LEFT + 1}[number]
        self.session("NotifyPointerButton", GLib.Variant("(ib)", (evdev, pressed)))

    def key(self, name, pressed):
        self.session("NotifyKeyboardKeysym", GLib.Variant("(ub)", (KEYSYMS[name], pressed)))

    def stop(self):
        self.session("Stop")


def shot(path):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    # One of the names GNOME Shell takes picture requests from.
    (owned,) = call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "RequestName", GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), "(u)").unpack()
    if owned not in (1, 4):
        sys.exit("mutter_input.py: the bus name org.gnome.Screenshot is taken")
    ok, _ = call(bus, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                 "org.gnome.Shell.Screenshot", "Screenshot",
                 GLib.Variant("(bbs)", (True, False, path)), "(bs)").unpack()
    if not ok:
        sys.exit("mutter_input.py: GNOME Shell took no picture")


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    what, args = argv[1], argv[2:]
    if what == "shot":
        shot(args[0])
        return
    seat = Seat()
    try:
        if what == "to":
            seat.motion(-100000, -100000)
            seat.glide(int(args[0]), int(args[1]), 100)
        elif what == "glide":
            seat.glide(int(args[0]), int(args[1]), int(args[2]) if len(args) > 2 else 5)
        elif what == "click":
            number = int(args[0]) if args else 1
            seat.button(number, True)
            seat.button(number, False)
        elif what == "key":
            for name in args:
                seat.key(name, True)
                seat.key(name, False)
        else:
            sys.exit(__doc__)
    finally:
        seat.stop()


if __name__ == "__main__":
    main(sys.argv)
