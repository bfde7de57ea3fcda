"""Reorders each crewmate's visits so that the crew finish their schedules far
apart: a crewmate that has finished stands at its last task point for good,
and two that end in sight of each other could never both be killed without
the cleaning skill. Only the order of visits changes, never which ones.

Run after make_levels.py (which calls it).
"""
import itertools
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def task_points(n):
    with open(os.path.join(ROOT, "content", "Levels", f"Level_{n}.json")) as f:
        rows = json.load(f)["map"]
    cols = max(len(r) for r in rows)
    return [(c - cols / 2 + 0.5, len(rows) / 2 - r - 0.5)
            for r, row in enumerate(rows) for c, ch in enumerate(row) if ch == "T"]


def spread(orders, pts):
    finals = [o[-1] for o in orders]
    for _ in range(4):
        for k, o in enumerate(orders):
            def nearest(t):
                return min((math.dist(pts[t], pts[finals[j]]) for j in range(len(finals)) if j != k), default=99)
            finals[k] = max(sorted(set(o)), key=nearest)
    for k, o in enumerate(orders):
        if o[-1] != finals[k]:
            j = len(o) - 1 - o[::-1].index(finals[k])
            o.append(o.pop(j))


def main():
    path = os.path.join(ROOT, "content", "GameData", "tasksdata.json")
    with open(path) as f:
        data = json.load(f)
    for i, level in enumerate(data["levels"]):
        pts = task_points(i + 1)
        orders = [c["taskOrders"] for c in level["crewmates"]]
        before = [o[:] for o in orders]
        spread(orders, pts)
        closest = lambda os_: min((math.dist(pts[a[-1]], pts[b[-1]]) for a, b in itertools.combinations(os_, 2)),
                                  default=99)
        if closest(orders) < closest(before):
            for c, o in zip(level["crewmates"], before):
                c["taskOrders"] = o
    items = []
    for s in data["levels"]:
        durs = json.dumps(s["tasksDuration"])
        crews = ",\n".join(f'      {{"taskOrders": {json.dumps(c["taskOrders"])}}}' for c in s["crewmates"])
        items.append(f'    {{"id": {s["id"]}, "tasksDuration": {durs}, "crewmates": [\n{crews}\n    ]}}')
    with open(path, "w") as f:
        f.write("{\n  \"levels\": [\n" + ",\n".join(items) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
