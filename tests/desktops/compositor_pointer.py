#!/usr/bin/env python3
"""Moves KWin's own pointer through its fake-input Wayland protocol (what KDE's remote
desktop portal uses), so that the compositor, and XWayland after it, see a pointer that
moves as a user's would. xdotool moves only XWayland's pointer: the compositor's stays
put, and XWayland's jumps back to it whenever a window maps under it.

  kwin_pointer.py to X Y              puts the pointer at X Y (positioning only)
  kwin_pointer.py glide DX DY [STEP]  relative motion, STEP pixels a step, a hand's pace

KWin offers the protocol only to programs its desktop files allow, or to anyone when it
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
                raise SystemExit("kwin_pointer: the compositor closed the connection")
            self.buffer += chunk

    def roundtrip(self, on_event=lambda obj, op, body: None):
        callback = self.new_id()
        self.send(DISPLAY_ID, 0, struct.pack("<I", callback))  # wl_display.sync
        for obj, op, body in self.events():
            if obj == DISPLAY_ID and op == 0:  # wl_display.error
                raise SystemExit("kwin_pointer: protocol error %r" % body)
            if obj == callback and op == 0:  # wl_callback.done
                return
            on_event(obj, op, body)


def bind_fake_input(wl):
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
    if "org_kde_kwin_fake_input" not in found:
        raise SystemExit("kwin_pointer: KWin offers no org_kde_kwin_fake_input "
                         "(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 not set?)")
    name, version = found["org_kde_kwin_fake_input"]
    version = min(version, 4)
    fake_input = wl.new_id()
    wl.send(REGISTRY_ID, 0, struct.pack("<I", name) + string_arg("org_kde_kwin_fake_input")
            + struct.pack("<II", version, fake_input))
    wl.send(fake_input, AUTHENTICATE, string_arg("Torvenik desktop test") + string_arg("moves the pointer"))
    return fake_input, version


def main(argv):
    wl = Wayland()
    fake_input, version = bind_fake_input(wl)
    if argv[:1] == ["to"] and len(argv) == 3:
        if version < 3:
            raise SystemExit("kwin_pointer: fake input version %d has no absolute motion" % version)
        wl.send(fake_input, POINTER_MOTION_ABSOLUTE, fixed(float(argv[1])) + fixed(float(argv[2])))
    elif argv[:1] == ["glide"] and len(argv) in (3, 4):
        dx, dy = int(argv[1]), int(argv[2])
        step = int(argv[3]) if len(argv) == 4 else 5
        n = max(1, (max(abs(dx), abs(dy)) + step - 1) // step)
        done_x = done_y = 0
        for i in range(1, n + 1):
            to_x, to_y = dx * i // n, dy * i // n
            wl.send(fake_input, POINTER_MOTION, fixed(to_x - done_x) + fixed(to_y - done_y))
            done_x, done_y = to_x, to_y
            wl.roundtrip()
            time.sleep(0.06)  # motion pacing: a hand's speed, a few steps a tick
    else:
        raise SystemExit(__doc__)
    wl.roundtrip()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
