#!/usr/bin/env python3
"""Benchmarks side by side with comparable programs, and the performance budget of the program.

Builds Velmora Ravinta in Release into its own folder (build-bench, or $BENCH_BUILD_DIR) with the
benchmark programs, installs the comparison programs when they are missing (Debian packages
libfribidi-bin, librsvg2-bin, featherpad, xvfb, xdotool, libxdamage1, libxtst6, nodejs and npm;
Virastar 0.22.1 from npm into bench/.peers/, never into the project's own dependencies), makes its
Persian input and prints one table of medians. Every figure stands beside the peer's figure
measured in the same run, on the same input, with the runs of the two interleaved so that both see
the same load on the machine.

  scripts/bench [--runs N] [--no-build] [SECTION...]

SECTION is any of convert, applyall, export, startup, editor, large, fonts, utf8 (default: all).
Not a test: not run by CTest nor by CI, and its figures depend on the machine. Where a process's
CPU time (user + system) is known, its ratio (or, for a budget in seconds, the time itself) is the
one judged, because other work on a shared machine stretches wall-clock time far more than CPU
time; the wall-clock figures stand beside it. Start-up (time to a visible window) is judged on
wall-clock.
"""

import argparse
import ctypes
import ctypes.util
import html
import os
import random
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(os.environ.get("BENCH_BUILD_DIR", ROOT / "build-bench"))
PEERS = ROOT / "bench" / ".peers"
WORK = ROOT / "bench" / ".work"
SEED = 20261215  # the input is the same from run to run
MB = 1000 * 1000

SECTIONS = ["convert", "applyall", "export", "startup", "editor", "large", "fonts", "utf8"]


def log(message):
    print(f"bench: {message}", file=sys.stderr, flush=True)


# --- set-up -------------------------------------------------------------------------------------

def install_peers(sections):
    need = []
    wanted = {
        "convert": [("fribidi", "libfribidi-bin")],
        "applyall": [("node", "nodejs"), ("npm", "npm")],
        "export": [("rsvg-convert", "librsvg2-bin")],
        "startup": [("featherpad", "featherpad"), ("Xvfb", "xvfb"), ("xdotool", "xdotool")],
        "editor": [],
        "large": [("featherpad", "featherpad"), ("Xvfb", "xvfb"), ("xdotool", "xdotool")],
        "fonts": [],
        "utf8": [],
    }
    for section in sections:
        for command, package in wanted[section]:
            if shutil.which(command) is None and package not in need:
                need.append(package)
    if "large" in sections:  # the window is watched and driven through these X extensions
        for library, package in (("Xdamage", "libxdamage1"), ("Xtst", "libxtst6")):
            if ctypes.util.find_library(library) is None and package not in need:
                need.append(package)
    if need:
        if os.geteuid() != 0:
            sys.exit(f"bench: missing {' '.join(need)}; install them as root "
                     f"(apt-get install -y {' '.join(need)}) and run again")
        log(f"installing {' '.join(need)}")
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        install = ["apt-get", "install", "-y", "-qq", "--no-install-recommends", *need]
        if subprocess.run(install, env=env, stdout=subprocess.DEVNULL).returncode != 0:
            subprocess.run(["apt-get", "update", "-qq"], check=True, env=env)  # stale lists
            subprocess.run(install, check=True, env=env, stdout=subprocess.DEVNULL)
    if "applyall" in sections and not (PEERS / "node_modules/virastar/package.json").exists():
        log("installing virastar@0.22.1 into bench/.peers")
        PEERS.mkdir(parents=True, exist_ok=True)
        subprocess.run(["npm", "install", "--silent", "--no-audit", "--no-fund", "--prefix",
                        str(PEERS), "virastar@0.22.1"], check=True, stdout=subprocess.DEVNULL)


def build(sections):
    targets = {"convert": "ravinta-cli", "applyall": "ravinta-cli", "export": "ravinta-cli",
               "startup": "ravinta", "editor": "editor_bench", "large": "ravinta editor_bench",
               "fonts": "ravinta-cli", "utf8": "utf8_bench"}
    wanted = sorted({t for s in sections for t in targets[s].split()})
    log(f"building {' '.join(wanted)} (Release) in {BUILD}")
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-DCMAKE_BUILD_TYPE=Release",
                    "-DRAVINTA_BENCH=ON", "-DRAVINTA_TESTS=OFF"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(BUILD), "-j", str(os.cpu_count() or 2),
                    "--target", *wanted], check=True, stdout=subprocess.DEVNULL)


# --- input --------------------------------------------------------------------------------------

def sentences():
    """Real Persian sentences: the bench fixtures and the paragraphs of the Persian guide."""
    found = []
    for name in sorted((ROOT / "bench" / "fixtures").glob("persian*.txt")):
        found += [line.strip() for line in name.read_text(encoding="utf-8").splitlines()]
    guide = (ROOT / "resources" / "help" / "guide-fa.html").read_text(encoding="utf-8")
    guide = re.sub(r"(?s)<(head|style|script)\b.*?</\1>", "", guide)
    for piece in html.unescape(re.sub(r"<[^>]+>", "\n", guide)).splitlines():
        piece = piece.strip(" :")
        persian = sum(1 for c in piece if "\u0600" <= c <= "\u06ff")
        if len(piece) > 30 and persian > len(piece) / 2:
            found.append(piece)
    return [s for s in found if s]


def make_text(pool, size, seed):
    """Lines of one to four sentences, the sentences shuffled and repeated, `size` UTF-8 bytes at
    most (whole lines only)."""
    rng = random.Random(seed)
    lines, total, deck = [], 0, []
    while True:
        count = rng.randint(1, 4)
        if len(deck) < count:
            deck += rng.sample(pool, len(pool))
        line = " ".join(deck[:count])
        del deck[:count]
        length = len(line.encode("utf-8")) + 1
        if total + length > size:
            return "\n".join(lines) + "\n"
        lines.append(line)
        total += length


def make_page(pool, seed, lines=62, width=95):
    """One page: `lines` lines of at most `width` characters, filled greedily with words."""
    rng = random.Random(seed)
    words = " ".join(rng.sample(pool, len(pool)) * 4).split()
    page, current = [], ""
    for word in words:
        if current and len(current) + 1 + len(word) > width:
            page.append(current)
            if len(page) == lines:
                break
            current = word
        else:
            current = f"{current} {word}" if current else word
    return "\n".join(page) + "\n"


def make_inputs(sections):
    WORK.mkdir(parents=True, exist_ok=True)
    pool = sentences()
    inputs = {}
    sizes = set()
    if {"convert", "applyall"} & set(sections):
        sizes |= {1, 10}
    if "utf8" in sections:
        sizes |= {10}
    if "editor" in sections:
        sizes |= {1, 20, 50}
    if "export" in sections:
        sizes |= {1}
    if "large" in sections:
        sizes |= {20, 50}
    for mb in sorted(sizes):
        path = WORK / f"persian-{mb}mb.txt"
        text = make_text(pool, mb * MB, SEED + mb)
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")
        inputs[mb] = path
    if "export" in sections:
        path = WORK / "page.txt"
        path.write_text(make_page(pool, SEED), encoding="utf-8")
        inputs["page"] = path
    log(f"input from {len(pool)} Persian sentences: "
        + ", ".join(f"{k} MB ({v.stat().st_size} bytes)" for k, v in inputs.items()
                    if k != "page"))
    return inputs


# --- measuring ----------------------------------------------------------------------------------

def run_once(argv, out, env=None):
    """Runs one process, its output into `out`; returns (wall seconds, cpu seconds, peak RSS in
    kB). A process that fails or writes nothing ends the bench."""
    with open(out, "wb") as sink, tempfile.TemporaryFile() as errors:
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdout=sink, stderr=errors, env=env)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
        if process.returncode != 0:
            errors.seek(0)
            sys.exit(f"bench: {' '.join(map(str, argv))} failed ({process.returncode}): "
                     f"{errors.read().decode(errors='replace').strip()}")
    if "-o" not in map(str, argv) and Path(out).stat().st_size == 0:
        sys.exit(f"bench: {' '.join(map(str, argv))} wrote nothing")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def compare(runs, ours, peer):
    """Interleaved runs of two commands after one warm-up each. Each argument is (argv, out, env).
    Returns {"ours": (wall, cpu, rss), "peer": (...)} of medians."""
    samples = {"ours": [], "peer": []}
    for name, command in (("ours", ours), ("peer", peer)):
        run_once(*command)
    for _ in range(runs):
        for name, command in (("ours", ours), ("peer", peer)):
            samples[name].append(run_once(*command))
    return {name: tuple(statistics.median(column) for column in zip(*values))
            for name, values in samples.items()}


# --- the sections -------------------------------------------------------------------------------

CLI = BUILD / "bin" / "ravinta-cli"


def cli_startup(runs, rows, growth):
    """The command-line tool's start-up alone, once per bench: growth is read without it."""
    if "start-up" in growth:
        return
    log("process start-up alone")
    result = compare(max(runs, 15), ([CLI, "--version"], WORK / "out-ours.txt", None),
                     (["fribidi", "--version"], WORK / "out-peer.txt", None))
    rows.append(Row("start-up alone (CLI --version)", "none", "fribidi --version", result, None))
    growth["start-up"] = result


def bench_convert(runs, inputs, rows, growth):
    fribidi = ["fribidi", "--nopad", "--nobreak"]
    cli_startup(runs, rows, growth)
    for mode, label, sizes, budgets in (("unicode", "Unicode Mode", (1, 10), {1: 0.5, 10: 0.4}),
                                        ("compat", "Compatibility Mode", (1, 10), {10: 0.6})):
        for mb in sizes:
            log(f"convert, {label}, {mb} MB")
            source = inputs[mb]
            result = compare(runs if mb > 1 else max(runs, 11),  # short runs: more of them
                             ([CLI, "convert", "--mode", mode, source], WORK / "out-ours.txt", None),
                             (fribidi + [source], WORK / "out-peer.txt", None))
            rows.append(Row(f"convert, {label} (CLI)", f"{mb} MB Persian", "fribidi --nopad --nobreak",
                            result, budgets.get(mb)))
            growth.setdefault(f"convert, {label}", {})[mb] = result


def bench_applyall(runs, inputs, rows, growth):
    script = WORK / "virastar.js"
    script.write_text(
        "const fs = require('fs');\n"
        "const Virastar = require(process.argv[2]);\n"
        "const text = fs.readFileSync(process.argv[3], 'utf8');\n"
        "process.stdout.write(new Virastar().cleanup(text));\n")
    virastar = PEERS / "node_modules" / "virastar"
    cli_startup(runs, rows, growth)
    for mb in (1, 10):
        log(f"Apply All, {mb} MB")
        source = inputs[mb]
        result = compare(runs,
                         ([CLI, "fix", "applyAll", source], WORK / "out-ours.txt", None),
                         (["node", script, virastar, source], WORK / "out-peer.txt", None))
        rows.append(Row("Apply All (CLI)", f"{mb} MB Persian", "Virastar 0.22.1 cleanup() (node)",
                        result, 0.1))
        growth.setdefault("Apply All", {})[mb] = result


def fontconfig_env():
    """fontconfig set up to find the two Vazir faces, so that the peer draws the same family."""
    conf = WORK / "fonts.conf"
    conf.write_text(
        '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
        '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n'
        f'  <dir>{html.escape(str(ROOT / "third_party" / "vazir"))}</dir>\n'
        f'  <cachedir>{html.escape(str(WORK / "fontconfig-cache"))}</cachedir>\n'
        '</fontconfig>\n')
    return dict(os.environ, FONTCONFIG_FILE=str(conf))


def bench_export(runs, inputs, rows, growth):
    log("export one page to PDF")
    runs = max(runs, 15)  # a short run: more of them
    page = inputs["page"]
    svg = WORK / "page.svg"
    subprocess.run([CLI, "export", "--format", "source", "-o", svg, page], check=True)
    env = fontconfig_env()
    result = compare(runs,
                     ([CLI, "export", "--format", "pdf", "-o", WORK / "page-ours.pdf", page],
                      WORK / "out-ours.txt", env),
                     (["rsvg-convert", "-f", "pdf", "-o", WORK / "page-peer.pdf", svg],
                      WORK / "out-peer.txt", env))
    lines = page.read_text(encoding="utf-8").count("\n")
    rows.append(Row("export one page to PDF (CLI)", f"{lines} lines of Persian",
                    "rsvg-convert -f pdf (same SVG)", result, 1.2))
    # A long text: only what fits on the page is laid out, so it costs about what the page costs.
    log("export 1 MB to PDF")
    result = compare(runs,
                     ([CLI, "export", "--format", "pdf", "-o", WORK / "1mb-ours.pdf", inputs[1]],
                      WORK / "out-ours.txt", env),
                     ([CLI, "export", "--format", "pdf", "-o", WORK / "page-ours.pdf", page],
                      WORK / "out-peer.txt", env))
    rows.append(Row("export 1 MB to PDF (CLI)", "1 MB Persian (one page shown)",
                    f"the same export of {lines} lines", result, 1.5))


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


def cpu_seconds(pid):
    """CPU time that all threads of a running process have used so far."""
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (OSError, IndexError, ValueError):
            pass  # a thread that has just ended
    return total / 1e9


def start_once(display, argv, title, env):
    """One start: seconds until the program's window is mapped, the CPU time it used until then,
    and the process's peak RSS in kB after its first paint (it is closed half a second after its
    window appears)."""
    display.drain()
    start = time.perf_counter()
    process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = display.wait_for_map(process)
    elapsed = time.perf_counter() - start
    cpu = cpu_seconds(process.pid)
    time.sleep(0.5)
    owner = subprocess.run(["xdotool", "getwindowpid", str(window)], env=env,
                           capture_output=True, text=True).stdout.strip()
    name = subprocess.run(["xdotool", "getwindowname", str(window)], env=env,
                          capture_output=True, text=True).stdout.strip()
    process.send_signal(signal.SIGTERM)
    deadline = time.monotonic() + 10
    while True:
        pid, _, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > deadline:
            process.kill()
            _, _, usage = os.wait4(process.pid, 0)
            break
        time.sleep(0.02)
    process.returncode = 0  # reaped here; keep Popen from waiting for it again
    if owner != str(process.pid):
        sys.exit(f"bench: the window that appeared ('{name}') is not {title}'s")
    return elapsed, usage.ru_maxrss, cpu


def bench_startup(runs, inputs, rows, growth):
    log("editor cold start to a visible window")
    runs = max(runs, 7)
    home = Path(tempfile.mkdtemp(prefix="bench-home-", dir=WORK))
    display = Display()
    env = dict(os.environ, DISPLAY=display.name, HOME=str(home),
               XDG_CONFIG_HOME=str(home / "config"), XDG_CACHE_HOME=str(home / "cache"),
               XDG_DATA_HOME=str(home / "data"), XDG_RUNTIME_DIR=str(home / "runtime"))
    env.pop("QT_QPA_PLATFORM", None)
    (home / "runtime").mkdir(mode=0o700)
    programs = {"ours": ([BUILD / "bin" / "ravinta"], "Velmora Ravinta"),
                "peer": (["featherpad"], "FeatherPad")}
    samples = {"ours": [], "peer": []}
    try:
        for name, (argv, title) in programs.items():
            start_once(display, argv, title, env)  # warm-up: page cache, first settings
        for _ in range(runs):
            for name, (argv, title) in programs.items():
                samples[name].append(start_once(display, argv, title, env))
    finally:
        display.close()
        shutil.rmtree(home, ignore_errors=True)
    time_result = {n: (statistics.median(s[0] for s in v), statistics.median(s[2] for s in v), None)
                   for n, v in samples.items()}
    rss_result = {n: (statistics.median(s[1] for s in v), None, None) for n, v in samples.items()}
    rows.append(Row("editor cold start to visible window", "empty document", "FeatherPad",
                    time_result, 1.0))
    rows.append(Row("editor peak memory (RSS)", "empty document", "FeatherPad", rss_result, 1.0,
                    unit="MB", scale=1 / 1024))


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


def bench_large(runs, inputs, rows, growth):
    """Large documents in the real window, side by side with FeatherPad on the same files, the
    same display, the same window size and the same editor font."""
    log("large documents in the editor window, beside FeatherPad")
    home = Path(tempfile.mkdtemp(prefix="bench-home-", dir=WORK))
    display = Display("1920x1000x24")
    env = dict(fontconfig_env(), DISPLAY=display.name, HOME=str(home),
               XDG_CONFIG_HOME=str(home / "config"), XDG_CACHE_HOME=str(home / "cache"),
               XDG_DATA_HOME=str(home / "data"), XDG_RUNTIME_DIR=str(home / "runtime"))
    env.pop("QT_QPA_PLATFORM", None)
    (home / "runtime").mkdir(mode=0o700)
    # The editor's own font (its chooser's choice on this machine) for both programs.
    family, points = subprocess.run(
        [BUILD / "bin" / "editor_bench", "--font"], capture_output=True, text=True, check=True,
        env=dict(env, QT_QPA_PLATFORM="offscreen")).stdout.split("\n")[:2]
    settings = home / "config" / "featherpad" / "fp.conf"
    settings.parent.mkdir(parents=True)
    settings.write_text(f'[text]\nfont="{family},{points},-1,5,50,0,0,0,0,0"\n'
                        "[window]\nsize=@Size(1000 700)\n")
    log(f"editor font for both: {family} {points} pt")

    def our_font_size(editor):
        # The size chooser on the tool bar (its panel of 631 pixels centred under the menu bar):
        # one turn of the wheel over it chooses the next size.
        x = (editor.size[0] - 631) // 2 + 159 + 25
        editor.wheel_down(x, 48)

    programs = {
        "ours": ([BUILD / "bin" / "ravinta"], our_font_size),
        "peer": (["featherpad", "--standalone"],
                 lambda editor: editor.keys("Control_L", "equal")),
    }
    samples = {(mb, name): [] for mb in (20, 50) for name in programs}

    def one_run(mb, name):
        argv, font_size = programs[name]
        editor = Editor(display, argv, env)
        try:
            opened = editor.open(inputs[mb])
            typed = editor.end_and_type()
            editor.quiet()
            resized = editor.next_repaint("a repaint after the font size changed",
                                          lambda: font_size(editor))
            editor.quiet()
            return opened, typed, resized, editor.peak_kb()
        finally:
            editor.close()

    try:
        for mb in (20, 50):
            for name in programs:
                one_run(mb, name)  # warm-up: page cache, first settings
        for _ in range(runs):
            for mb in (20, 50):
                for name in programs:
                    samples[(mb, name)].append(one_run(mb, name))
    finally:
        display.close()
        shutil.rmtree(home, ignore_errors=True)

    def med(mb, name, step):
        values = [run[step] for run in samples[(mb, name)]]
        if step == 3:
            return (statistics.median(values), None, None)
        return tuple(statistics.median(v[i] for v in values) for i in (0, 1)) + (None,)

    for mb in (20, 50):
        size = f"{mb} MB Persian ({inputs[mb].stat().st_size} bytes)"
        for step, label in ((0, "open to visible text (Xvfb)"),
                            (1, 'Ctrl+End and one key to the title\'s "*" (Xvfb)'),
                            (2, "font size +1 to the next repaint (Xvfb)")):
            rows.append(Row(label, size, "FeatherPad",
                            {n: med(mb, n, step) for n in programs}, 1.5))
        rows.append(Row("peak memory, file open (VmHWM)", size, "FeatherPad",
                        {n: med(mb, n, 3) for n in programs}, 1.0 if mb == 50 else None,
                        unit="MB", scale=1 / 1024))


def bench_editor(runs, inputs, rows, growth):
    """The editor's own commands in the real window (offscreen), on 1, 20 and 50 MB."""
    config = Path(tempfile.mkdtemp(prefix="bench-config-", dir=WORK))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=str(config),
               HOME=str(config))
    # (figure, label, budget in seconds by size, the figure that shows it did something)
    commands = (
        ("open", "Open to the first paint", {}, "open_title_ok"),
        ("end_and_type", "Ctrl+End and one key to the next paint", {20: 1.0, 50: 1.0},
         "end_and_type_at_end"),
        ("preview_type", "one key with Preview Convert open, to the next paint", {1: 0.05},
         "preview_type_waiting"),
        ("preview_update", "Preview Convert brought up to date after the pause", {1: 0.25},
         "preview_update_lines"),
        ("font_size", "font size +1 to the next paint", {20: 1.0, 50: 1.0}, None),
        ("direction", "Toggle Direction to the next paint", {20: 1.0, 50: 1.0}, None),
        ("align_all", "Select All, Align Center, to the next paint", {20: 1.0, 50: 1.0}, None),
        ("convert_compat", "Convert, Compatibility Mode", {1: 0.3, 20: 2.0, 50: 2.0},
         "convert_compat_result_chars"),
        ("convert_unicode", "Convert, Unicode Mode", {1: 0.3, 20: 2.0, 50: 2.0},
         "convert_unicode_result_chars"),
        ("save", "Save", {}, "save_bytes"),
        ("export_pdf", "Export to PDF", {1: 1.0}, "export_pdf_bytes"),
        ("applyall", "Apply All to the next paint", {1: 2.0, 20: 5.0}, "applyall_changed"),
        ("paste", "paste of up to 10 MB at the end, to the next paint", {}, None),
    )
    try:
        for mb in (1, 20, 50):
            steps = [c for c in commands if (mb < 50 or c[0] != "applyall")
                     and (mb == 1 or not c[0].startswith("preview"))]
            log(f"the editor's commands inside the window (offscreen), {mb} MB")
            out = subprocess.run([BUILD / "bin" / "editor_bench", inputs[mb], str(runs),
                                  *(c[0] for c in steps)], env=env, capture_output=True,
                                 text=True, check=True).stdout
            figures = dict(line.split() for line in out.splitlines() if line.strip())
            size = f"{mb} MB ({figures['document_chars']} characters)"
            for key, label, budgets, done in steps:
                seconds = float(figures[f"{key}_ms"]) / 1000
                cpu = float(figures[f"{key}_cpu_ms"]) / 1000
                peak = int(figures[f"{key}_peak_kb"]) / 1024
                growth = int(figures[f"{key}_growth_kb"]) / 1024
                note = None if done is None or int(figures[done]) else "did nothing"
                rows.append(Row(f"{label} (editor window)", size, None,
                                {"ours": (seconds, cpu, None)}, budgets.get(mb),
                                absolute=True, note=note,
                                extra=f"peak {peak:.0f} MB (+{growth:.0f})"))
    finally:
        shutil.rmtree(config, ignore_errors=True)


def bench_fonts(runs, inputs, rows, growth):
    """Making the VRA and VRC fonts from the bundled Vazir Regular (ravinta-cli font), each on
    its own and both in a row; judged on CPU time against a budget of its own."""
    runs = max(runs, 11)  # a short run: more of them
    both = []
    for mode in ("unicode", "compat"):
        log(f"font, {mode}, from Vazir Regular")
        argv = [CLI, "font", "--mode", mode, "-o", WORK / f"font-{mode}.ttf"]
        run_once(argv, WORK / "out-ours.txt")  # warm-up
        samples = [run_once(argv, WORK / "out-ours.txt") for _ in range(runs)]
        both.append(samples)
        result = {"ours": tuple(statistics.median(column) for column in zip(*samples))}
        label = "VRA (Unicode Mode)" if mode == "unicode" else "VRC (Compatibility Mode)"
        rows.append(Row(f"make the {label} font (CLI)", "Vazir Regular", None, result, 0.5,
                        absolute=True))
    pairs = [(a[0] + b[0], a[1] + b[1], max(a[2], b[2])) for a, b in zip(*both)]
    result = {"ours": tuple(statistics.median(column) for column in zip(*pairs))}
    rows.append(Row("make both fonts (CLI, two runs)", "Vazir Regular", None, result, 0.5,
                    absolute=True))


def bench_utf8(runs, inputs, rows, growth):
    """Our whole-input UTF-8 check (ravinta-cli convert runs it first) beside the library ways of
    making it, in one process on the 10 MB input: CPU time medians."""
    log("UTF-8 check of 10 MB, beside Qt, ICU, GLib and iconv")
    out = subprocess.run([BUILD / "bin" / "utf8_bench", inputs[10], str(max(runs, 11))],
                         capture_output=True, text=True, check=True).stdout
    results = {}
    for line in out.splitlines():
        name, ms, verdict, strict = line.split()
        if verdict != "valid":
            sys.exit(f"bench: {name} calls the UTF-8 input invalid")
        results[name] = (float(ms) / 1000, strict)
    ours = results.pop("ours")[0]
    for name, (seconds, strict) in results.items():
        peer = name if strict == "strict" else f"{name} (not strict UTF-8)"
        rows.append(Row("UTF-8 check (isValidUtf8)", "10 MB Persian", peer,
                        {"ours": (ours, ours, None), "peer": (seconds, seconds, None)}, 1.0))


# --- the table ----------------------------------------------------------------------------------

class Row:
    def __init__(self, operation, input_, peer, result, budget, unit="s", scale=1.0,
                 absolute=False, note=None, extra=None):
        self.operation, self.input, self.peer = operation, input_, peer
        self.extra = extra
        self.result, self.budget, self.unit, self.scale = result, budget, unit, scale
        self.absolute, self.note = absolute, note

    def cells(self):
        ours = self.result["ours"]
        figure = lambda v: f"{v * self.scale:.3f} {self.unit}" if self.unit == "s" \
            else f"{v * self.scale:.1f} {self.unit}"
        ours_cell = figure(ours[0])
        if ours[1] is not None:
            ours_cell += f" (cpu {ours[1]:.3f})"
        if self.extra:
            ours_cell += f" {self.extra}"
        if self.absolute:
            judged = ours[1] if ours[1] is not None else ours[0]  # CPU time where known
            verdict = "" if self.budget is None else (
                "ok" if judged <= self.budget else "MISSED")
            if self.note:
                verdict = self.note
            return [self.operation, self.input, ours_cell, "—", "—",
                    "—" if self.budget is None else f"<= {self.budget} s", verdict]
        peer = self.result["peer"]
        peer_cell = figure(peer[0])
        if peer[1] is not None:
            peer_cell += f" (cpu {peer[1]:.3f})"
        ratio = ours[0] / peer[0]
        ratio_cell = f"{ratio:.2f} x"
        if ours[1] is not None and peer[1]:
            # The CPU ratio is the one judged: other work on the machine stretches wall time.
            ratio = ours[1] / peer[1]
            ratio_cell += f" (cpu {ratio:.2f} x)"
        budget_cell = "—" if self.budget is None else f"<= {self.budget} x"
        verdict = "" if self.budget is None else ("ok" if ratio <= self.budget else "MISSED")
        return [self.operation, self.input, ours_cell, f"{self.peer}: {peer_cell}", ratio_cell,
                budget_cell, verdict]


def print_table(rows, growth, runs):
    sys.stderr.flush()
    header = ["operation", "input", "Velmora Ravinta (median)", "peer, same input, same run",
              "ratio", "budget", "verdict"]
    table = [r.cells() for r in rows]
    startup = growth.get("start-up")
    for name, by_size in growth.items():
        if 1 in by_size and 10 in by_size:
            # CPU time, as for the ratios. With both sizes the process start-up is paid once; the
            # growth of the work itself is read without it (the peer's start-up is negligible).
            ours = by_size[10]["ours"][1] / by_size[1]["ours"][1]
            peer = by_size[10]["peer"][1] / by_size[1]["peer"][1]
            cell = f"cpu {ours:.1f} x"
            judged = ours
            if startup:
                base = startup["ours"][1]
                judged = (by_size[10]["ours"][1] - base) / max(by_size[1]["ours"][1] - base, 1e-6)
                cell += f", without start-up {judged:.1f} x"
            table.append([f"growth 1 MB -> 10 MB, {name}", "10 x the text", cell,
                          f"cpu {peer:.1f} x", "—", "<= 11 x", "ok" if judged <= 11 else "MISSED"])
    widths = [max(len(str(line[i])) for line in [header] + table) for i in range(len(header))]
    line = lambda cells: "| " + " | ".join(str(c).ljust(w) for c, w in zip(cells, widths)) + " |"
    print(f"\nMedians of {runs} runs (export: at least 15, start-up: at least 7, fonts: at least 11); wall-clock, "
          f"with CPU time (user + system) in parentheses, judged on CPU time where given.\n"
          f"Load average {os.getloadavg()[0]:.1f} at the end, {os.cpu_count()} cores.\n")
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for cells in table:
        print(line(cells))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=int(os.environ.get("RUNS", 5)))
    parser.add_argument("--no-build", action="store_true", help="use the binaries as they are")
    parser.add_argument("sections", nargs="*", metavar="SECTION", help=" ".join(SECTIONS))
    args = parser.parse_args()
    unknown = [s for s in args.sections if s not in SECTIONS]
    if unknown:
        parser.error(f"unknown section {' '.join(unknown)} (sections: {' '.join(SECTIONS)})")
    sections = args.sections or SECTIONS
    install_peers(sections)
    if not args.no_build:
        build(sections)
    inputs = make_inputs(sections)
    rows, growth = [], {}
    for section in SECTIONS:
        if section in sections:
            globals()[f"bench_{section}"](args.runs, inputs, rows, growth)
    print_table(rows, growth, args.runs)


if __name__ == "__main__":
    main()
