"""fonts: making the VRA and VRC fonts from the bundled Vazir Regular (ravinta-cli font), judged
on CPU time against budgets in seconds."""

import statistics

from .budgets import budget
from .common import CLI, WORK, Row, log, run_once

BUDGETS = {part: budget("fonts", part) for part in ("unicode", "compat", "both")}


def bench(runs, inputs, rows, growth):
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
        rows.append(Row(f"make the {label} font (CLI)", "Vazir Regular", None, result,
                        BUDGETS[mode], absolute=True))
    pairs = [(a[0] + b[0], a[1] + b[1], max(a[2], b[2])) for a, b in zip(*both)]
    result = {"ours": tuple(statistics.median(column) for column in zip(*pairs))}
    rows.append(Row("make both fonts (CLI, two runs)", "Vazir Regular", None, result,
                    BUDGETS["both"], absolute=True))
