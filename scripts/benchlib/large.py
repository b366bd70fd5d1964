"""large: 20 and 50 MB documents in the real editor window on a private Xvfb server, beside
FeatherPad on the same files, the same display, the same window size and the same editor font:
open to visible text, Ctrl+End and a key, a font-size step, and the peak memory."""

import shutil
import statistics
import subprocess
import tempfile
from pathlib import Path

from .budgets import by_size
from .common import BUILD, WORK, Row, fontconfig_env, log
from .x11 import Display, Editor

# Ratios to FeatherPad by size in MB: the three timings, and the peak memory.
BUDGETS = {step: by_size("large", step) for step in ("open", "end_and_type", "font_size", "memory")}


def bench(runs, inputs, rows, growth):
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
        for step, key, label in (
                (0, "open", "open to visible text (Xvfb)"),
                (1, "end_and_type", 'Ctrl+End and one key to the title\'s "*" (Xvfb)'),
                (2, "font_size", "font size +1 to the next repaint (Xvfb)")):
            rows.append(Row(label, size, "FeatherPad",
                            {n: med(mb, n, step) for n in programs}, BUDGETS[key].get(mb)))
        rows.append(Row("peak memory, file open (VmHWM)", size, "FeatherPad",
                        {n: med(mb, n, 3) for n in programs}, BUDGETS["memory"].get(mb),
                        unit="MB", scale=1 / 1024))

