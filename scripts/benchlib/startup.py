"""startup: cold start of the editor to its first visible window, and its peak memory, beside
FeatherPad on the same private Xvfb server."""

import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from .budgets import budget
from .common import BUILD, WORK, Row, cpu_seconds, log
from .x11 import Display

TIME_BUDGET = budget("startup", "time")
MEMORY_BUDGET = budget("startup", "memory")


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


def bench(runs, inputs, rows, growth):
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
                    time_result, TIME_BUDGET))
    rows.append(Row("editor peak memory (RSS)", "empty document", "FeatherPad", rss_result,
                    MEMORY_BUDGET, unit="MB", scale=1 / 1024))

