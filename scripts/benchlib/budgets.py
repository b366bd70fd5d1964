"""The budgets the rows are judged against. They live in budgets.json beside this file, not in the
code: each section reads its own when it is imported, so a budget missing from the file stops the
bench before anything is measured."""

import json
import sys
from pathlib import Path

FILE = Path(__file__).with_name("budgets.json")

with FILE.open(encoding="utf-8") as _file:
    _BUDGETS = json.load(_file)


def budget(*keys):
    """The entry at `keys`, e.g. budget("fonts", "both")."""
    value = _BUDGETS
    for depth, key in enumerate(keys):
        if not isinstance(value, dict) or key not in value:
            sys.exit(f"bench: {FILE} has no budget {'/'.join(keys[:depth + 1])}")
        value = value[key]
    return value


def by_size(*keys):
    """A table of budgets by the size of the input in MB, e.g. {20: 1.0, 50: 1.0}."""
    return {int(mb): value for mb, value in budget(*keys).items()}
