"""utf8: the whole-input UTF-8 check (utf8_bench) beside Qt's codec, ICU, GLib and iconv, in one
process on the 10 MB input."""

import subprocess
import sys

from .budgets import budget
from .common import BUILD, Row, log

BUDGET = budget("utf8")


def bench(runs, inputs, rows, growth):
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
                        {"ours": (ours, ours, None), "peer": (seconds, seconds, None)}, BUDGET))
