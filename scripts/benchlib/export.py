"""export: one page to PDF beside rsvg-convert on the SVG document of the same page (the same
Vazir faces for both), and 1 MB beside that page."""

import subprocess

from .budgets import budget
from .common import CLI, WORK, Row, compare, fontconfig_env, log

PAGE_BUDGET = budget("export", "page")
LONG_BUDGET = budget("export", "1mb")


def bench(runs, inputs, rows, growth):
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
                    "rsvg-convert -f pdf (same SVG)", result, PAGE_BUDGET))
    # A long text: only what fits on the page is laid out, so it costs about what the page costs.
    log("export 1 MB to PDF")
    result = compare(runs,
                     ([CLI, "export", "--format", "pdf", "-o", WORK / "1mb-ours.pdf", inputs[1]],
                      WORK / "out-ours.txt", env),
                     ([CLI, "export", "--format", "pdf", "-o", WORK / "page-ours.pdf", page],
                      WORK / "out-peer.txt", env))
    rows.append(Row("export 1 MB to PDF (CLI)", "1 MB Persian (one page shown)",
                    f"the same export of {lines} lines", result, LONG_BUDGET))
