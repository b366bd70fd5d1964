"""applyall: ravinta-cli fix applyAll on 1 and 10 MB, beside Virastar 0.22.1's cleanup() under
node (installed into bench/.peers, never a dependency of the project)."""

from .budgets import budget
from .common import CLI, PEERS, WORK, Row, cli_startup, compare, log

BUDGET = budget("applyall")


def bench(runs, inputs, rows, growth):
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
                        result, BUDGET))
        growth.setdefault("Apply All", {})[mb] = result
