#!/usr/bin/env python3
"""Writes content/tables/power.json (the power-level rows) and content/tables/battleground.json
(the battle-ground reference rows). Run it after changing a curve below and commit both files;
`--report` also prints the pacing estimate that content/tables/README.md quotes."""

import argparse
import json
import pathlib

ROWS = 1000

# Repetition cost: a cubic that starts at 30 and reaches about 3 million at the last row. The
# starting 2000 energy buys 20 repetitions.
COST_START = 30.0
COST_KNEE = 22.0
COST_POWER = 3.0

# First row of each body model (model id = index). Model 4 is the last form.
BODY_BANDS = [0, 20, 60, 160, 400]

# Size grows from 1 to 3 with most of the visible growth early.
SIZE_END = 3.0
SIZE_CURVE = 0.75

# The camera backs off with the body but slower, so a bigger body fills more of the screen.
CAM_BASE = 4.0
CAM_PER_SIZE = 4.0

# Battle-ground reference rows: (map id, lowest level, highest level) met on that map.
IO_MAPS = [(1, 0, 40), (2, 30, 160), (3, 120, 600)]
IO_ROWS_PER_MAP = 8


def cost(i):
    return round(COST_START * (1.0 + i / COST_KNEE) ** COST_POWER)


def body(i):
    return max(m for m, first in enumerate(BODY_BANDS) if i >= first)


def size(i):
    return round(1.0 + (SIZE_END - 1.0) * (i / (ROWS - 1)) ** SIZE_CURVE, 3)


def kill_reward(power):
    return 2.0 * power ** 1.6


def power_rows():
    rows = []
    for i in range(ROWS):
        s = size(i)
        rows.append({"Power": i + 1, "Energy": cost(i), "Size": s, "IdBody": body(i),
                     "DistanceCam": round(CAM_BASE + CAM_PER_SIZE * s, 2)})
    return rows


def io_rows():
    rows = []
    for id_map, lo, hi in IO_MAPS:
        for k in range(IO_ROWS_PER_MAP):
            level = lo + round((hi - lo) * k / (IO_ROWS_PER_MAP - 1))
            power = level + 1
            rows.append({"IdMap": id_map, "EnemyPower": power, "Energy": round(kill_reward(power))})
    return rows


def write_rows(path, key, rows):
    # One row per line keeps diffs of a tuning change readable.
    lines = [json.dumps(r, separators=(", ", ": ")) for r in rows]
    path.write_text('{"%s": [\n  %s\n]}\n' % (key, ",\n  ".join(lines)))


def report():
    """Minutes to reach a level for a player who spends a minute in the battle ground (4 kills
    of bots 10 levels below) whenever training runs dry, collecting 3 pickups and a third of a
    mini-game win per minute, and who trains at 1.5 s a repetition."""
    first = 0
    left = 2000.0
    while left >= cost(first):
        left -= cost(first)
        first += 1
    print(f"repetitions bought by the starting 2000 energy: {first}")
    energy, level, seconds, reached = 2000.0, 0, 0.0, {}
    while level < 400:
        c = cost(level)
        if energy >= c:
            energy -= c
            level += 1
            seconds += 1.5
            reached[level] = seconds
            continue
        bot = max(1, level - 10)
        energy += 4 * kill_reward(bot + 1) + 3 * c / 10 + c / 2 / 3
        seconds += 60
    for lv in (20, 30, 60, 100, 120, 160, 250, 400):
        print(f"level index {lv:4d}: ~{reached[lv] / 60:5.1f} min, cost {cost(lv)}")
    print(f"last row cost: {cost(ROWS - 1)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--report", action="store_true", help="print the pacing estimate")
    args = parser.parse_args()
    tables = pathlib.Path(__file__).resolve().parent.parent / "content" / "tables"
    write_rows(tables / "power.json", "Exercise", power_rows())
    write_rows(tables / "battleground.json", "IO", io_rows())
    if args.report:
        report()


if __name__ == "__main__":
    main()
