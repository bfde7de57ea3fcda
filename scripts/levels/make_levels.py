#!/usr/bin/env python3
"""Writes content/Levels/Level_{n}.json and content/GameData/tasksdata.json
from the level sources in level_sources.py.

In a source map, task points are lower-case letters and crewmate spawns are
digits, so that schedules can be written as routes ("abca") per spawn instead
of as task point numbers. The written map uses 'T' and 'C', and task points are
numbered in reading order, which is how the game numbers them.

Edit level_sources.py and run this script, then check_levels.py; the JSON files
are generated and hand edits to them are lost on the next run.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_sources import LEVELS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PALETTE = ["red", "blue", "green", "yellow", "pink", "orange", "cyan", "purple", "white", "lime", "brown", "black"]


def build(n, src):
    rows = src["map"].strip("\n").split("\n")
    width = max(len(r) for r in rows)
    # A room apart from the ship (reached by vent) stands three or more spaces
    # to the right of it; only the ship's own rows must be of one width.
    ship = [r.split("   #")[0].rstrip() if "   #" in r else r for r in rows]
    common = max(set(len(r) for r in ship), key=[len(r) for r in ship].count)
    for i, r in enumerate(ship):
        if len(r) != common and r.strip() and not src.get("hull"):
            print(f"level {n}: row {i} is {len(r)} wide, most rows are {common}: {r!r}")
    rows = [r.ljust(width) for r in rows]
    if src.get("hull"):
        rows = add_hull(rows)
    letters, spawns = [], []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch.islower():
                if ch in letters:
                    raise SystemExit(f"level {n}: task letter {ch} used twice")
                letters.append(ch)
            elif ch.isdigit():
                spawns.append(ch)
    out_rows = ["".join("T" if ch.islower() else "C" if ch.isdigit() else ch for ch in row) for row in rows]

    durs = {}
    for item in src["tasks"].split():
        durs[item[0]] = float(item[1:])
    missing = [ch for ch in letters if ch not in durs]
    if missing:
        raise SystemExit(f"level {n}: no duration for task points {missing}")
    extra = [ch for ch in durs if ch not in letters]
    if extra:
        raise SystemExit(f"level {n}: durations for missing task points {extra}")
    index = {ch: i for i, ch in enumerate(letters)}
    routes = src["crew"]
    crewmates = []
    for digit in spawns:
        route = routes.get(int(digit))
        if route is None:
            raise SystemExit(f"level {n}: no route for crewmate {digit}")
        for ch in route:
            if ch not in index:
                raise SystemExit(f"level {n}: crewmate {digit} visits unknown task point {ch}")
        crewmates.append({"taskOrders": [index[ch] for ch in route]})
    if len(routes) != len(spawns):
        raise SystemExit(f"level {n}: {len(routes)} routes for {len(spawns)} spawns")

    colors = src.get("colors", "").split() or PALETTE[(n - 1) % 4:] + PALETTE
    by_digit = sorted(spawns)
    # Colours are listed per spawn digit in the source, written in reading order.
    color_of = {d: colors[i % len(colors)] for i, d in enumerate(by_digit)}
    level = {
        "title": src["title"],
        "crewmateSpeed": src["speed"],
        # Bigger ships and faster crews get a slightly wider view.
        "cameraSize": src.get("camera", 7.0 if n <= 12 else 7.5 if n <= 20 else 8.0),
        "crewmateColors": [color_of[d] for d in spawns],
        "map": out_rows,
    }
    sched = {"id": n, "tasksDuration": [durs[ch] for ch in letters], "crewmates": crewmates}
    return level, sched


def add_hull(rows):
    """Walls in every outside tile that touches the ship, so that irregular
    outlines can be drawn as floor alone."""
    grid = [list(" " + r + " ") for r in rows]
    grid.insert(0, [" "] * len(grid[0]))
    grid.append([" "] * len(grid[0]))
    h, w = len(grid), len(grid[0])
    inside = lambda c: c not in "# "
    out = [row[:] for row in grid]
    for r in range(h):
        for c in range(w):
            if grid[r][c] != " ":
                continue
            if any(0 <= r + dr < h and 0 <= c + dc < w and inside(grid[r + dr][c + dc])
                   for dr in (-1, 0, 1) for dc in (-1, 0, 1)):
                out[r][c] = "#"
    lines = ["".join(row) for row in out]
    # Drop margins that stayed empty.
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    left = min(len(l) - len(l.lstrip()) for l in lines)
    lines = [l[left:].rstrip() for l in lines]
    width = max(len(l) for l in lines)
    return [l.ljust(width) for l in lines]


def number(x):
    return int(x) if float(x).is_integer() else x


def write_level(path, level):
    # One map row per line keeps the files readable and diffable.
    lines = ["{"]
    lines.append(f'  "title": {json.dumps(level["title"])},')
    lines.append(f'  "crewmateSpeed": {json.dumps(level["crewmateSpeed"])},')
    lines.append(f'  "cameraSize": {json.dumps(level["cameraSize"])},')
    lines.append(f'  "crewmateColors": {json.dumps(level["crewmateColors"])},')
    lines.append('  "map": [')
    lines.append(",\n".join(f"    {json.dumps(r)}" for r in level["map"]))
    lines.append("  ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(LEVELS) != 30:
        print(f"warning: {len(LEVELS)} levels in the sources")
    os.makedirs(os.path.join(ROOT, "content", "Levels"), exist_ok=True)
    scheds = []
    for n, src in enumerate(LEVELS, 1):
        level, sched = build(n, src)
        write_level(os.path.join(ROOT, "content", "Levels", f"Level_{n}.json"), level)
        scheds.append(sched)
    lines = ['{', '  "levels": [']
    items = []
    for s in scheds:
        durs = json.dumps([number(d) for d in s["tasksDuration"]])
        crews = ",\n".join(f'      {{"taskOrders": {json.dumps(c["taskOrders"])}}}' for c in s["crewmates"])
        items.append(f'    {{"id": {s["id"]}, "tasksDuration": {durs}, "crewmates": [\n{crews}\n    ]}}')
    lines.append(",\n".join(items))
    lines.append("  ]")
    lines.append("}")
    with open(os.path.join(ROOT, "content", "GameData", "tasksdata.json"), "w") as f:
        f.write("\n".join(lines) + "\n")
    import spread_final_tasks
    spread_final_tasks.main()
    print(f"wrote {len(scheds)} levels")


if __name__ == "__main__":
    main()
