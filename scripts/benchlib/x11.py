"""The X11 side of the window benchmarks: a private Xvfb server that reports the windows mapped on
it, and an editor window on it driven as a user drives it (keys and the mouse through XTest, what
it draws seen through DAMAGE events, its title through property events), all through ctypes."""

import ctypes
import os
import select
import signal
import subprocess
import sys
import time
from pathlib import Path

from .common import cpu_seconds


class Display:
    """A private Xvfb server, and the mapping of top-level windows seen on it."""

    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self, screen="1280x900x24"):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                sys.exit("bench: Xvfb did not start")
            number += chunk
        os.close(read)
        self.name = f":{number.decode().strip()}"
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        self.x = x
        self.dpy = x.XOpenDisplay(self.name.encode())
        if not self.dpy:
            sys.exit(f"bench: cannot open display {self.name}")
        x.XSelectInput(self.dpy, x.XDefaultRootWindow(self.dpy), self.SUBSTRUCTURE_NOTIFY_MASK)
        x.XFlush(self.dpy)
        self.fd = x.XConnectionNumber(self.dpy)

    def drain(self):
        event = (ctypes.c_long * 24)()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, event)

    def wait_for_map(self, process, timeout=60):
        """Blocks until a top-level window (not override-redirect) is mapped; returns its id."""
        event = (ctypes.c_long * 24)()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, event)
                # XMapEvent: type, serial, send_event, display, event, window, override_redirect
                # (an int: the rest of its 8 bytes is padding that earlier events left behind)
                if ctypes.c_int.from_buffer(event).value == self.MAP_NOTIFY and \
                        not ctypes.c_int.from_buffer(event, 48).value:
                    return event[5]
            if process.poll() is not None:
                sys.exit(f"bench: {process.args[0]} ended before it showed a window")
            select.select([self.fd], [], [], 0.05)
        sys.exit(f"bench: {process.args[0]} showed no window within {timeout} s")

    def close(self):
        self.server.terminate()
        self.server.wait()



class XDamageNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong),
                ("damage", ctypes.c_ulong), ("level", ctypes.c_int), ("more", ctypes.c_int),
                ("timestamp", ctypes.c_ulong), ("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Editor:
    """One editor window on a private display, driven as a user drives it: keys and the mouse
    through XTest, what it shows seen through X events. Every step is timed from the first input
    event to what the user waits for, with the CPU time the process (all its threads) used."""

    PROPERTY_NOTIFY, UNMAP_NOTIFY = 28, 18
    PROPERTY_CHANGE_MASK = 1 << 22
    DARK = bytes(1 if b < 0x60 else 0 for b in range(256))
    INK = 300  # dark pixels in the band: text is shown

    def __init__(self, display, argv, env, size=(1000, 700)):
        self.d, self.x = display, display.x
        x = self.x
        self.tst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.damage_lib = ctypes.cdll.LoadLibrary("libXdamage.so.1")
        base, error = ctypes.c_int(), ctypes.c_int()
        self.damage_lib.XDamageQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 2
        if not self.damage_lib.XDamageQueryExtension(display.dpy, ctypes.byref(base),
                                                      ctypes.byref(error)):
            sys.exit("bench: the X server has no DAMAGE extension")
        self.damage_event = base.value  # XDamageNotify
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.net_wm_name = x.XInternAtom(display.dpy, b"_NET_WM_NAME", 0)
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                         ctypes.c_long, ctypes.c_long, ctypes.c_int,
                                         ctypes.c_ulong] + [ctypes.c_void_p] * 5
        x.XFree.argtypes = [ctypes.c_void_p]
        self.tst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                               ctypes.c_ulong]
        self.tst.XTestFakeButtonEvent.argtypes = self.tst.XTestFakeKeyEvent.argtypes
        self.tst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.c_int, ctypes.c_ulong]
        self.damage_lib.XDamageCreate.restype = ctypes.c_ulong
        self.damage_lib.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.env = env
        display.drain()
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = display.wait_for_map(self.process)
        self.size = size
        self.xdotool("windowmove", str(self.window), "0", "0")
        self.xdotool("windowsize", "--sync", str(self.window), str(size[0]), str(size[1]))
        x.XSelectInput(display.dpy, self.window, self.PROPERTY_CHANGE_MASK)
        self.damage_lib.XDamageCreate(display.dpy, self.window, 0)  # every drawn rectangle
        x.XFlush(display.dpy)
        # The band the text fills, below any tool bar, above any status bar.
        w, h = size
        self.band = (w // 10, h * 2 // 5, w * 8 // 10, h // 6)
        self.quiet()
        self.focus(self.window)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", str(window))

    def cpu(self):
        return cpu_seconds(self.process.pid)

    def peak_kb(self):
        for line in Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
        return 0

    def title(self):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        items, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        self.x.XGetWindowProperty(self.d.dpy, self.window, self.net_wm_name, 0, 4096, 0, 0,
                                  ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(items),
                                  ctypes.byref(after), ctypes.byref(data))
        if not data.value:
            return ""
        text = ctypes.string_at(data.value, items.value).decode("utf-8", "replace")
        self.x.XFree(data)
        return text

    def ink(self):
        """Dark pixels in the band of the window."""
        bx, by, bw, bh = self.band
        image = self.x.XGetImage(self.d.dpy, self.window, bx, by, bw, bh, 0xFFFFFFFF, 2)
        if not image:
            return 0
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * bh)
        self.x.XDestroyImage(image)
        return data[1::4].translate(self.DARK).count(1)  # the green of 32-bit pixels

    def events(self, deadline):
        """The next X events as (kind, data) until `deadline`: ("damage", rect), ("title",
        title), ("unmap", window)."""
        event = (ctypes.c_long * 24)()
        while True:
            while self.x.XPending(self.d.dpy):
                self.x.XNextEvent(self.d.dpy, event)
                kind = ctypes.c_int.from_buffer(event).value
                if kind == self.damage_event:
                    e = XDamageNotify.from_buffer(event)
                    yield "damage", (e.x, e.y, e.width, e.height)
                elif kind == self.PROPERTY_NOTIFY and event[5] == self.net_wm_name:
                    yield "title", self.title()
                elif kind == self.UNMAP_NOTIFY:
                    yield "unmap", event[5]
            if self.process.poll() is not None:
                sys.exit(f"bench: {self.process.args[0]} ended")
            left = deadline - time.monotonic()
            if left <= 0:
                return
            select.select([self.d.fd], [], [], min(left, 0.05))

    def in_band(self, rect):
        x, y, w, h = rect
        bx, by, bw, bh = self.band
        return x < bx + bw and bx < x + w and y < by + bh and by < y + h

    def quiet(self, calm=0.5, timeout=120):
        """Waits until the window has drawn nothing for `calm` seconds."""
        end = time.monotonic() + timeout
        last = time.monotonic()
        while time.monotonic() - last < calm and time.monotonic() < end:
            for kind, _ in self.events(time.monotonic() + 0.05):
                if kind == "damage":
                    last = time.monotonic()

    def keys(self, *names):
        """Presses the keys in order and lets them go in reverse order (a chord), e.g.
        keys("Control_L", "End")."""
        codes = [self.x.XKeysymToKeycode(self.d.dpy, self.x.XStringToKeysym(n.encode()))
                 for n in names]
        for code in codes:
            self.tst.XTestFakeKeyEvent(self.d.dpy, code, 1, 0)
        for code in reversed(codes):
            self.tst.XTestFakeKeyEvent(self.d.dpy, code, 0, 0)
        self.x.XFlush(self.d.dpy)

    def wheel_down(self, x, y):
        self.tst.XTestFakeMotionEvent(self.d.dpy, -1, x, y, 0)
        self.tst.XTestFakeButtonEvent(self.d.dpy, 5, 1, 0)
        self.tst.XTestFakeButtonEvent(self.d.dpy, 5, 0, 0)
        self.x.XFlush(self.d.dpy)

    def timed(self, what, act, done, timeout=300):
        """Runs `act` and waits until `done(kind, data)` is true for an event; returns (wall
        seconds, CPU seconds)."""
        for _ in self.events(time.monotonic()):
            pass  # drop what came before
        cpu0 = self.cpu()
        start = time.perf_counter()
        act()
        for kind, data in self.events(time.monotonic() + timeout):
            if done(kind, data):
                return time.perf_counter() - start, self.cpu() - cpu0
        sys.exit(f"bench: {self.process.args[0]}: no sign of {what} within {timeout} s")

    def open(self, path):
        """Ctrl+O, the path typed into the dialog (moved beside the window), then from Return to
        the first paint that shows text."""
        self.keys("Control_L", "o")
        dialog = self.d.wait_for_map(self.process)
        self.xdotool("windowmove", "--sync", str(dialog), str(self.size[0] + 40), "0")
        self.focus(dialog)
        self.xdotool("type", "--delay", "2", str(path))
        time.sleep(0.3)
        self.quiet(0.3)
        if self.ink() >= self.INK:
            sys.exit("bench: the editor shows text before anything was opened")
        name = Path(path).name
        result = self.timed("text from the file", lambda: self.keys("Return"),
                            lambda kind, data: kind == "damage" and self.in_band(data)
                            and self.ink() >= self.INK)
        deadline = time.monotonic() + 60
        while name not in self.title() and time.monotonic() < deadline:
            self.quiet(0.1, 1)
        self.quiet()
        self.focus(self.window)
        return result

    def end_and_type(self):
        """Ctrl+End and one typed character, to the "*" of the title."""
        def act():
            self.keys("Control_L", "End")
            self.keys("x")
        return self.timed('the "*" of the title', act,
                          lambda kind, data: kind == "title" and "*" in data)

    def next_repaint(self, what, act):
        return self.timed(what, act, lambda kind, data: kind == "damage" and self.in_band(data))

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

