"""convert: ravinta-cli convert in both modes on 1 and 10 MB, beside fribidi on the same input."""

from .budgets import by_size
from .common import CLI, WORK, Row, cli_startup, compare, log

# (mode, label, sizes in MB, budgets by size)
MODES = tuple((mode, label, (1, 10), by_size("convert", mode))
              for mode, label in (("unicode", "Unicode Mode"), ("compat", "Compatibility Mode")))


def bench(runs, inputs, rows, growth):
    fribidi = ["fribidi", "--nopad", "--nobreak"]
    cli_startup(runs, rows, growth)
    for mode, label, sizes, budgets in MODES:
        for mb in sizes:
            log(f"convert, {label}, {mb} MB")
            source = inputs[mb]
            result = compare(runs if mb > 1 else max(runs, 11),  # short runs: more of them
                             ([CLI, "convert", "--mode", mode, source], WORK / "out-ours.txt", None),
                             (fribidi + [source], WORK / "out-peer.txt", None))
            rows.append(Row(f"convert, {label} (CLI)", f"{mb} MB Persian", "fribidi --nopad --nobreak",
                            result, budgets.get(mb)))
            growth.setdefault(f"convert, {label}", {})[mb] = result
