#!/usr/bin/env python3
"""Checks the shipped levels and estimates how hard they are.

Reads content/Levels/Level_{n}.json and content/GameData/tasksdata.json and
  * applies the same layout rules as tests/game/level_content_test.cpp, plus a
    few softer design warnings (locked doors on crewmate routes, cramped
    task points);
  * times every crewmate's schedule (walking on the tile grid plus work);
  * searches for a kill plan: an order and a moment for each kill such that
    the impostor can get there in time and no living crewmate ever comes
    within sight of a body. Bodies are never cleaned, vents and doors are not
    used and the knife is the weapon, so a level that passes here is easier
    with the real toolbox. A level whose crewmate works in a room apart from
    the ship (levels 5, 8, 13, 18, 22 and 28) shows NO PLAN: on foot it
    cannot be done, which is the point of the room; the autoplay bot proves
    those levels through their vents.

  check_levels.py            check every level, print the summary table
  check_levels.py --show 7   print level 7 with task point numbers
  check_levels.py --plan 7   print the kill plan found for level 7
"""
import argparse
import heapq
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
LEVEL_COUNT = 30
COLORS = {"red", "blue", "green", "pink", "orange", "yellow", "black", "white", "purple", "brown", "cyan", "lime"}
KNOWN = set("#. TCPVKDOL")
DOORS = set("DOL")

IMPOSTOR_SPEED = 4.0   # m/s: a bit under the real 5 for steering and joystick slack
KNIFE_RANGE = 1.4      # m: a bit under the real reach
ATTACK_TIME = 0.8      # s: the attack animation before the impostor moves on
SIGHT = 4.6            # m: detection radius plus the body's and the watcher's size
TASK_REACH = 1.0       # m: a crewmate starts working this close to its task point
STEP = 0.25            # s: time step of the simulation


def neighbours8(c, r):
    for dc in (-1, 0, 1):
        for dr in (-1, 0, 1):
            if dc or dr:
                yield c + dc, r + dr


class Level:
    def __init__(self, n, data, sched):
        self.n = n
        self.title = data.get("title", "")
        rows = data.get("map", [])
        self.cols = max((len(r) for r in rows), default=0)
        self.map = [r.ljust(self.cols) for r in rows]
        self.rows = len(self.map)
        self.ragged = any(len(r) != self.cols for r in rows)
        self.speed = float(data.get("crewmateSpeed", 1.5))
        self.camera = float(data.get("cameraSize", 7.0))
        self.colors = data.get("crewmateColors", [])
        self.sched = sched
        self.tasks, self.crew, self.vents, self.keys, self.players, self.doors = [], [], [], [], [], []
        for r in range(self.rows):
            for c in range(self.cols):
                ch = self.map[r][c]
                {"T": self.tasks, "C": self.crew, "V": self.vents, "K": self.keys, "P": self.players}.get(ch, []).append((c, r))
                if ch in DOORS:
                    self.doors.append((c, r))

    def at(self, c, r):
        if 0 <= r < self.rows and 0 <= c < self.cols:
            return self.map[r][c]
        return " "

    def walkable(self, c, r, locked_is_wall=False):
        ch = self.at(c, r)
        if ch in "# ":
            return False
        return not (locked_is_wall and ch == "L")

    # ---- grid paths: 8 directions, no cutting past wall corners ----
    def steps(self, c, r, locked_is_wall):
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if self.walkable(c + dc, r + dr, locked_is_wall):
                yield (c + dc, r + dr), 1.0
        for dc in (-1, 1):
            for dr in (-1, 1):
                if (self.walkable(c + dc, r + dr, locked_is_wall) and self.walkable(c + dc, r, locked_is_wall)
                        and self.walkable(c, r + dr, locked_is_wall)):
                    yield (c + dc, r + dr), math.sqrt(2)

    def dijkstra(self, src, locked_is_wall=True):
        key = (src, locked_is_wall)
        cache = self.__dict__.setdefault("_dij", {})
        if key in cache:
            return cache[key]
        dist, prev = {src: 0.0}, {}
        heap = [(0.0, src)]
        while heap:
            d, u = heapq.heappop(heap)
            if d > dist[u]:
                continue
            for v, w in self.steps(u[0], u[1], locked_is_wall):
                nd = d + w
                if nd < dist.get(v, 1e18) - 1e-9:
                    dist[v], prev[v] = nd, u
                    heapq.heappush(heap, (nd, v))
        cache[key] = (dist, prev)
        return dist, prev

    def path(self, a, b):
        dist, prev = self.dijkstra(a)
        if b not in dist:
            return None
        out = [b]
        while out[-1] != a:
            out.append(prev[out[-1]])
        return out[::-1]

    def flood(self, src, passable):
        seen, todo = {src}, [src]
        while todo:
            c, r = todo.pop()
            for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                q = (c + dc, r + dr)
                if q not in seen and passable(*q):
                    seen.add(q)
                    todo.append(q)
        return seen


def load(n):
    with open(os.path.join(CONTENT, "Levels", f"Level_{n}.json")) as f:
        data = json.load(f)
    return data


def rules(lv):
    """The hard rules: a failure here also fails the C++ content test."""
    errs = []
    if lv.ragged:
        errs.append("rows of different widths")
    for r, row in enumerate(lv.map):
        for c, ch in enumerate(row):
            if ch not in KNOWN:
                errs.append(f"unknown tile {ch!r} at {c},{r}")
    if not lv.title:
        errs.append("no title")
    if len(lv.players) != 1:
        errs.append(f"{len(lv.players)} impostor starts")
    if len(lv.vents) < 2:
        errs.append("fewer than two vents")
    if not lv.keys:
        errs.append("no key spot")
    s = lv.sched
    if s is None:
        errs.append("no schedule")
        return errs
    if s.get("id") != lv.n:
        errs.append(f"schedule id {s.get('id')}")
    durs = s.get("tasksDuration", [])
    if len(durs) != len(lv.tasks):
        errs.append(f"{len(durs)} durations for {len(lv.tasks)} task points")
    if any(d <= 0 for d in durs):
        errs.append("a task without working time")
    crews = s.get("crewmates", [])
    if len(crews) != len(lv.crew):
        errs.append(f"{len(crews)} order lists for {len(lv.crew)} crewmates")
    for i, cm in enumerate(crews):
        for k in cm.get("taskOrders", []):
            if not 0 <= k < len(durs):
                errs.append(f"crewmate {i} visits task point {k}")
    if len(lv.colors) != len(lv.crew) or any(c not in COLORS for c in lv.colors):
        errs.append(f"colours {lv.colors} for {len(lv.crew)} crewmates")
    # Closed hull: nothing walkable on the edge or next to open space.
    for r in range(lv.rows):
        for c in range(lv.cols):
            if not lv.walkable(c, r):
                continue
            if any(lv.at(q, p) == " " for q, p in neighbours8(c, r)):
                errs.append(f"walkable tile {c},{r} touches the outside")
    if lv.players:
        # Rooms apart from the ship count when a vent leads there.
        reach = lv.flood(lv.players[0], lv.walkable)
        if any(v in reach for v in lv.vents):
            for v in lv.vents:
                reach |= lv.flood(v, lv.walkable)
        for r in range(lv.rows):
            for c in range(lv.cols):
                if lv.walkable(c, r) and (c, r) not in reach:
                    errs.append(f"tile {c},{r} cannot be reached")
    for c, r in lv.doors:
        wall = lambda q, p: lv.at(q, p) == "#"
        across = wall(c - 1, r) and wall(c + 1, r) and lv.walkable(c, r - 1) and lv.walkable(c, r + 1)
        along = wall(c, r - 1) and wall(c, r + 1) and lv.walkable(c - 1, r) and lv.walkable(c + 1, r)
        if not (across or along):
            errs.append(f"door {c},{r} is not in a one-tile gap")
        for q, p in neighbours8(c, r):
            if lv.at(q, p) in "TCV":
                errs.append(f"{lv.at(q, p)} at {q},{p} next to the door at {c},{r}")
    # Each crewmate's own task points reachable from its spawn without passing
    # a locked door or one shut at the start (a crewmate stops there for good).
    for sp, cm in zip(lv.crew, crews):
        reach = lv.flood(sp, lambda q, p: lv.walkable(q, p, locked_is_wall=True) and lv.at(q, p) != "D")
        for i in cm.get("taskOrders", []):
            if 0 <= i < len(lv.tasks) and lv.tasks[i] not in reach:
                errs.append(f"task point {i} is shut off from the crewmate at {sp}")
    return errs


class Crewmate:
    """A crewmate's schedule: walks and work, and its position over time."""

    def __init__(self, lv, spawn, orders, durs):
        self.pieces = []  # (t0, t1, path, d0, d1): along `path` from d0 to d1 metres
        t = walk = work = 0.0
        here = spawn
        for k in orders:
            goal = lv.tasks[k]
            p = lv.path(here, goal)
            if p is None:
                raise ValueError(f"no way from {here} to {goal}")
            length = sum(math.dist(p[i], p[i + 1]) for i in range(len(p) - 1))
            stop = max(0.0, length - TASK_REACH)
            dt = stop / lv.speed
            self.pieces.append((t, t + dt, p, 0.0, stop))
            t += dt
            walk += dt
            self.pieces.append((t, t + durs[k], p, stop, stop))
            t += durs[k]
            work += durs[k]
            here = goal
        self.finish, self.walk, self.work = t, walk, work
        self.spawn = spawn

    def positions(self, horizon):
        out = []
        i = 0
        rest = (float(self.spawn[0]), float(self.spawn[1]))
        if self.pieces:
            last = self.pieces[-1]
            rest = along(last[2], last[4])
        for s in range(int(horizon / STEP) + 2):
            t = s * STEP
            while i < len(self.pieces) and t > self.pieces[i][1]:
                i += 1
            if i >= len(self.pieces):
                out.append(rest)
                continue
            t0, t1, p, d0, d1 = self.pieces[i]
            f = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
            out.append(along(p, d0 + (d1 - d0) * max(0.0, f)))
        return out


def along(path, d):
    for i in range(len(path) - 1):
        a, b = path[i], path[i + 1]
        seg = math.dist(a, b)
        if d <= seg:
            f = d / seg if seg else 0
            return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
        d -= seg
    return (float(path[-1][0]), float(path[-1][1]))


def plan_kills(lv, crews, budget, sight=SIGHT, impostor_speed=IMPOSTOR_SPEED):
    """Depth-first search for a kill order and moments; None when none found."""
    horizon = budget
    pos = [c.positions(horizon) for c in crews]
    nsteps = len(pos[0]) if pos else 0
    n = len(crews)
    best = {"plan": None}
    tried = [0]

    def tile(p):
        return (int(round(p[0])), int(round(p[1])))

    def dfs(alive, t_free, at, deadlines, plan):
        if not alive:
            best["plan"] = list(plan)
            return True
        tried[0] += 1
        if tried[0] > 20000:
            return False
        dist, _ = lv.dijkstra(tile(at))
        options = []
        for v in alive:
            cands = []
            k0 = int(math.ceil(t_free / STEP))
            last_k = -100
            for k in range(k0, nsteps):
                t = k * STEP
                if t >= deadlines[v] or t > budget:
                    break
                q = pos[v][k]
                d = dist.get(tile(q))
                if d is None:
                    continue
                if t_free + max(0.0, d - KNIFE_RANGE) / impostor_speed > t:
                    continue
                if any(math.dist(pos[w][k], q) <= sight for w in alive if w != v):
                    continue
                if cands and k - last_k < int(3.0 / STEP):
                    continue
                cands.append(k)
                last_k = k
                if len(cands) >= 4:
                    break
            for k in cands:
                options.append((k, v))
        options.sort()
        for k, v in options:
            q = pos[v][k]
            nd = dict(deadlines)
            ok = True
            for w in alive:
                if w == v:
                    continue
                for k2 in range(k, nsteps):
                    if math.dist(pos[w][k2], q) <= sight:
                        nd[w] = min(nd[w], k2 * STEP)
                        break
                if nd[w] <= k * STEP + ATTACK_TIME:
                    ok = False
                    break
            if not ok:
                continue
            plan.append((k * STEP, v, q))
            if dfs(alive - {v}, k * STEP + ATTACK_TIME, q, nd, plan):
                return True
            plan.pop()
        return False

    start = (float(lv.players[0][0]), float(lv.players[0][1]))
    dfs(frozenset(range(n)), 0.0, start, {v: 1e18 for v in range(n)}, [])
    return best["plan"]


def warnings(lv, crews):
    out = []
    # A locked door on or near a crewmate's shortest route could trap it if the
    # navigation mesh ever treats the doorway as open.
    locked = [d for d in lv.doors if lv.at(*d) == "L"]
    if locked:
        for ci, cm in enumerate(lv.sched.get("crewmates", [])):
            stops = [lv.crew[ci]] + [lv.tasks[k] for k in cm.get("taskOrders", [])]
            for a, b in zip(stops, stops[1:]):
                da, _ = lv.dijkstra(a, locked_is_wall=False)
                db, _ = lv.dijkstra(b, locked_is_wall=False)
                shut, _ = lv.dijkstra(a, locked_is_wall=True)
                for l in locked:
                    if da.get(l, 1e9) + db.get(l, 1e9) <= shut.get(b, 1e9) + 0.5:
                        out.append(f"locked door {l} lies on crewmate {ci}'s way {a}->{b}")
    # Doors closed at the start hold crewmates until the impostor opens them;
    # the plan search does not model that, so they belong off the routes.
    closed = {d for d in lv.doors if lv.at(*d) == "D"}
    if closed:
        for ci, cm in enumerate(lv.sched.get("crewmates", [])):
            stops = [lv.crew[ci]] + [lv.tasks[k] for k in cm.get("taskOrders", [])]
            for a, b in zip(stops, stops[1:]):
                hit = closed.intersection(lv.path(a, b) or [])
                if hit:
                    out.append(f"crewmate {ci} meets the closed door {sorted(hit)[0]} on its way {a}->{b}")
    for ci, cm in enumerate(lv.sched.get("crewmates", [])):
        orders = cm.get("taskOrders", [])
        if not 4 <= len(orders) <= 10:
            out.append(f"crewmate {ci} has {len(orders)} visits")
        if orders:
            dist, _ = lv.dijkstra(lv.crew[ci])
            d = dist.get(lv.tasks[orders[0]], 1e9)
            if d > 10:
                out.append(f"crewmate {ci} starts {d:.0f} m from its first task")
    for k, d in enumerate(lv.sched.get("tasksDuration", [])):
        if not 2 <= d <= 8:
            out.append(f"task point {k} takes {d} s")
    for i, t in enumerate(lv.tasks):
        if sum(lv.at(q, p) == "#" for q, p in neighbours8(*t)) == 0:
            out.append(f"task point {i} at {t} stands away from every wall")
    return out


def analyse(n, tasks_levels, show_plan=False):
    data = load(n)
    sched = tasks_levels[n - 1] if n - 1 < len(tasks_levels) else None
    lv = Level(n, data, sched)
    errs = rules(lv)
    info = {"lv": lv, "errors": errs, "warnings": [], "crews": [], "plan": None}
    if errs:
        return info
    durs = sched["tasksDuration"]
    crews = [Crewmate(lv, lv.crew[i], cm.get("taskOrders", []), durs) for i, cm in enumerate(sched["crewmates"])]
    info["crews"] = crews
    info["warnings"] = warnings(lv, crews)
    budget = max(c.finish for c in crews)
    info["budget"] = budget
    info["plan"] = plan_kills(lv, crews, budget)
    # Share of (crewmate, second) moments where a kill leaves a body that no
    # other crewmate will ever pass: how forgiving the level is.
    pos = [c.positions(budget) for c in crews]
    hidden = total = 0
    for v in range(len(crews)):
        for k in range(0, len(pos[v]), int(1 / STEP)):
            q = pos[v][k]
            total += 1
            if all(math.dist(p, q) > SIGHT for w in range(len(crews)) if w != v for p in pos[w][k:]):
                hidden += 1
    info["hide"] = 100.0 * hidden / max(1, total)
    # The same search with wider sight, a slower impostor and a tenth less
    # time: a level that still passes leaves room for a clumsy player.
    info["robust"] = info["plan"] is not None and plan_kills(lv, crews, budget * 0.9, sight=SIGHT + 0.8,
                                                             impostor_speed=IMPOSTOR_SPEED * 0.75) is not None
    return info


def show(n, tasks_levels):
    data = load(n)
    lv = Level(n, data, tasks_levels[n - 1])
    grid = [list(r) for r in lv.map]
    labels = "0123456789abcdefghijklmnopqrstuvwxyz"
    for i, (c, r) in enumerate(lv.tasks):
        grid[r][c] = labels[i] if i < len(labels) else "T"
    for i, (c, r) in enumerate(lv.crew):
        grid[r][c] = chr(ord("A") + i) if False else "C"
    print(f"Level {n}: {lv.title} ({lv.cols} x {lv.rows})")
    for r, row in enumerate(grid):
        print(f"{r:3d} " + "".join(row))
    s = lv.sched
    print("durations:", s["tasksDuration"])
    for i, cm in enumerate(s["crewmates"]):
        print(f"crewmate {i} at {lv.crew[i]}:", cm["taskOrders"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--show", type=int)
    ap.add_argument("--plan", type=int)
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    with open(os.path.join(CONTENT, "GameData", "tasksdata.json")) as f:
        tasks_levels = json.load(f).get("levels", [])
    if len(tasks_levels) != LEVEL_COUNT:
        print(f"tasksdata has {len(tasks_levels)} levels, expected {LEVEL_COUNT}")
    if args.show:
        show(args.show, tasks_levels)
        return 0
    which = [args.plan] if args.plan else (args.levels or range(1, LEVEL_COUNT + 1))
    bad = 0
    print(f"{'lvl':>3} {'title':<22} {'size':>7} {'crew':>4} {'spd':>4} {'doors D/O/L':>11} {'vents':>5} {'keys':>4} "
          f"{'tasks':>5} {'hide':>5}  per-crewmate total s (work)   plan")
    for n in which:
        try:
            info = analyse(n, tasks_levels)
        except FileNotFoundError as e:
            print(f"{n:3d} missing: {e}")
            bad += 1
            continue
        lv = info["lv"]
        if info["errors"]:
            bad += 1
            print(f"{n:3d} {lv.title:<22} ERRORS:")
            for e in info["errors"][:30]:
                print("      ", e)
            continue
        doors = "/".join(str(sum(lv.at(*d) == k for d in lv.doors)) for k in "DOL")
        times = " ".join(f"{c.finish:.0f}({c.work:.0f})" for c in info["crews"])
        plan = info["plan"]
        if plan:
            ptxt = f"ok, last kill {plan[-1][0]:.0f}s of {info['budget']:.0f}s" + ("" if info["robust"] else ", tight")
        else:
            ptxt = "NO PLAN"
            bad += 1
        print(f"{n:3d} {lv.title:<22} {lv.cols:>3}x{lv.rows:<3} {len(lv.crew):>4} {lv.speed:>4.1f} {doors:>11} "
              f"{len(lv.vents):>5} {len(lv.keys):>4} {len(lv.tasks):>5} {info['hide']:>4.0f}%  {times}   {ptxt}")
        for w in info["warnings"]:
            print("       warning:", w)
        if args.plan and plan:
            for t, v, q in plan:
                print(f"       {t:6.1f}s kill crewmate {v} at {q[0]:.1f},{q[1]:.1f}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
