#!/usr/bin/env python3
"""Moves the compositor's own pointer, so that the compositor, and XWayland after it, see
a pointer that moves as a user's would. xdotool moves only XWayland's pointer: the
compositor's stays put, and XWayland's jumps back to it whenever a window maps under it.
KWin: its fake-input protocol (what KDE's remote desktop portal uses); sway and other
wlroots compositors: the virtual pointer protocol (what wayvnc uses).

  compositor_pointer.py to X Y              puts the pointer at X Y (positioning only)
  compositor_pointer.py glide DX DY [STEP]  relative motion, STEP pixels a step, a hand's pace
  compositor_pointer.py hold                a pointer plugged in until the script is ended

KWin offers fake input only to programs its desktop files allow, or to anyone when it
runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 (kde.sh starts it so). Plain Wayland wire
protocol over the compositor's socket: no library beyond Python's own."""
import os
import socket
import struct
import sys
import time

DISPLAY_ID, REGISTRY_ID = 1, 2
# org_kde_kwin_fake_input requests, in the protocol's order.
AUTHENTICATE, POINTER_MOTION, POINTER_MOTION_ABSOLUTE = 0, 1, 9
# zwlr_virtual_pointer_manager_v1 and zwlr_virtual_pointer_v1 requests.
CREATE_VIRTUAL_POINTER = 0
VIRTUAL_MOTION, VIRTUAL_FRAME = 0, 4


def string_arg(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def fixed(value):
    return struct.pack("<i", round(value * 256))


class Wayland:
    def __init__(self):
        # WAYLAND_DISPLAY may name the socket by its whole path.
        path = os.path.join(os.environ.get("XDG_RUNTIME_DIR", ""), os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        # The server takes new ids only in order, with no gap.
        self.next_id = REGISTRY_ID + 1

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, args=b""):
        self.sock.sendall(struct.pack("<II", obj, ((8 + len(args)) << 16) | opcode) + args)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield obj, word & 0xFFFF, body
            chunk = self.sock.recv(65536)
            if not chunk:
                raise SystemExit("compositor_pointer: the compositor closed the connection")
            self.buffer += chunk

    def roundtrip(self, on_event=lambda obj, op, body: None):
        callback = self.new_id()
        self.send(DISPLAY_ID, 0, struct.pack("<I", callback))  # wl_display.sync
        for obj, op, body in self.events():
            if obj == DISPLAY_ID and op == 0:  # wl_display.error
                raise SystemExit("compositor_pointer: protocol error %r" % body)
            if obj == callback and op == 0:  # wl_callback.done
                return
            on_event(obj, op, body)


def globals_of(wl):
    found = {}

    def on_global(obj, op, body):
        if obj != REGISTRY_ID or op != 0:
            return
        name, length = struct.unpack_from("<II", body)
        interface = body[8:8 + length - 1].decode()
        version = struct.unpack_from("<I", body, 8 + length + (-length % 4))[0]
        found[interface] = (name, version)

    wl.send(DISPLAY_ID, 1, struct.pack("<I", REGISTRY_ID))  # wl_display.get_registry
    wl.roundtrip(on_global)
    return found


def bind(wl, found, interface, version):
    obj = wl.new_id()
    wl.send(REGISTRY_ID, 0, struct.pack("<I", found[interface][0]) + string_arg(interface)
            + struct.pack("<II", version, obj))
    return obj


class KWinPointer:
    def __init__(self, wl, found):
        self.wl = wl
        self.version = min(found["org_kde_kwin_fake_input"][1], 4)
        self.obj = bind(wl, found, "org_kde_kwin_fake_input", self.version)
        wl.send(self.obj, AUTHENTICATE, string_arg("Torvenik desktop test") + string_arg("moves the pointer"))

    def to(self, x, y):
        if self.version < 3:
            raise SystemExit("compositor_pointer: fake input version %d has no absolute motion" % self.version)
        self.wl.send(self.obj, POINTER_MOTION_ABSOLUTE, fixed(x) + fixed(y))

    def move(self, dx, dy):
        self.wl.send(self.obj, POINTER_MOTION, fixed(dx) + fixed(dy))


class WlrPointer:
    """A place is reached by relative motion from the layout's top left corner, where a
    motion beyond the edge holds the pointer: absolute motion would need the layout's size."""

    def __init__(self, wl, found):
        self.wl = wl
        manager = bind(wl, found, "zwlr_virtual_pointer_manager_v1", 1)
        self.obj = wl.new_id()
        # No seat named: the compositor's default seat.
        wl.send(manager, CREATE_VIRTUAL_POINTER, struct.pack("<II", 0, self.obj))

    @staticmethod
    def now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def to(self, x, y):
        # The last step is an ordinary motion: a window under the pointer learns the place
        # from it, as from a hand's.
        self.move(-100000, -100000)
        self.move(x - 1, y)
        self.wl.roundtrip()
        self.move(1, 0)

    def move(self, dx, dy):
        self.wl.send(self.obj, VIRTUAL_MOTION, struct.pack("<I", self.now()) + fixed(dx) + fixed(dy))
        self.wl.send(self.obj, VIRTUAL_FRAME)


def compositor_pointer(wl):
    found = globals_of(wl)
    if "org_kde_kwin_fake_input" in found:
        return KWinPointer(wl, found)
    if "zwlr_virtual_pointer_manager_v1" in found:
        return WlrPointer(wl, found)
    raise SystemExit("compositor_pointer: the compositor offers neither org_kde_kwin_fake_input "
                     "(KWin: KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 not set?) nor zwlr_virtual_pointer_manager_v1")


def main(argv):
    wl = Wayland()
    pointer = compositor_pointer(wl)
    if argv == ["hold"]:
        # The seat of a headless compositor has a pointer only while some device is there:
        # each command's own device plugged in and out made XWayland's pointer come and go,
        # which sway 1.7 (wlroots 0.15) crashed on now and then. This one stays, as a user's
        # mouse does.
        wl.roundtrip()
        for _ in wl.events():
            pass
    if argv[:1] == ["to"] and len(argv) == 3:
        pointer.to(float(argv[1]), float(argv[2]))
    elif argv[:1] == ["glide"] and len(argv) in (3, 4):
        dx, dy = int(argv[1]), int(argv[2])
        step = int(argv[3]) if len(argv) == 4 else 5
        n = max(1, (max(abs(dx), abs(dy)) + step - 1) // step)
        done_x = done_y = 0
        for i in range(1, n + 1):
            to_x, to_y = dx * i // n, dy * i // n
            pointer.move(to_x - done_x, to_y - done_y)
            done_x, done_y = to_x, to_y
            wl.roundtrip()
            time.sleep(0.06)  # motion pacing: a hand's speed, a few steps a tick
    else:
        raise SystemExit(__doc__)
    wl.roundtrip()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
