#!/usr/bin/env python3
"""Races the autoplay pilot on each listed level and prints race length and win rate.

    python3 tools/levelcheck/race_stats.py build/app/vorn --seeds 200 [--levels 0 3 9] [--assets DIR]
        [--profile novice]
    python3 tools/levelcheck/race_stats.py build/app/vorn --seeds 80 --races-per-process 4 [--first-level N]

Without --races-per-process every race has a process of its own, from a fresh data folder
with the saved level index seeded, so every level is measured on its own. With
--races-per-process N, each seed plays N races in one process (the first on level index seed
mod the level count, or --first-level, the next ones where the saves lead); each race counts
for the level it was run on, and the win rate is also given apart for first races, races
after a win and races after a loss: a level that left state behind for the next shows as a
gap between them. The length is the game time from start to result; every race over 150 s
is named by its seed and its place in the process, to be recorded and looked at.
"""
import argparse
import json
import os
import sqlite3
import statistics
import subprocess
import tempfile
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def seed_level(folder, index):
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
               " WITHOUT ROWID")
    db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES ('Level', 0, ?)", (index,))
    db.execute("PRAGMA user_version = 1")
    db.commit()
    db.close()


def races(vorn, index, seed, count, profile, assets=None):
    """[(saved level index, won, seconds)] of one process's decided races, in order."""
    with tempfile.TemporaryDirectory() as folder:
        seed_level(folder, index)
        out = subprocess.run([vorn, *(["--assets", assets] if assets else []), "--headless", f"--autoplay={profile}",
                              "--races", str(count), "--frames", str(40000 * count), "--seed", str(seed),
                              "--data-dir", folder], capture_output=True, text=True)
        log = os.path.join(folder, "events.jsonl")
        if not os.path.exists(log):
            print(f"seed {seed}: no events (exit {out.returncode}): {out.stdout[-300:]}{out.stderr[-300:]}", flush=True)
            return []
        events = [json.loads(line) for line in open(log)]
    decided, start = [], None
    for e in events:
        if e.get("type") != "progression":
            continue
        if e["status"] == "Start":
            start = e
        elif start is not None:
            decided.append((int(start["name"].removeprefix("Level")), e["status"] == "Complete", e["t"] - start["t"]))
            start = None
    return decided


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def by_level(runs, seeds, count):
    table = defaultdict(list)
    for seed, decided in zip(seeds, runs):
        for n, (index, won, seconds) in enumerate(decided):
            # Past the last level the saved index wraps round to the first template.
            table[index % count].append((won, seconds))
            if seconds > 150:
                print(f"Level{index % count + 1}: seed {seed}, race {n + 1} of its process, {seconds:.1f} s", flush=True)
    total = wins = 0
    for index in sorted(table):
        results = table[index]
        lengths = [s for _, s in results]
        won = sum(1 for w, _ in results if w)
        print(f"Level{index + 1}: races {len(results)}, wins {won} ({100 * won / len(results):.0f}%), "
              f"median {statistics.median(lengths):.1f} s, p90 {percentile(lengths, 90):.1f} s, "
              f"max {max(lengths):.1f} s, over 150 s {sum(1 for s in lengths if s > 150)}", flush=True)
        total += len(results)
        wins += won
    print(f"all: races {total}, wins {wins} ({100 * wins / max(total, 1):.0f}%)")


def by_what_came_before(runs, per_process):
    first, after_win, after_loss = [], [], []
    for decided in runs:
        for i, (_, won, _) in enumerate(decided):
            (first if i == 0 else after_win if decided[i - 1][1] else after_loss).append(won)
    def rate(name, results):
        share = 100 * sum(results) / len(results) if results else 0
        return f"{name}: wins {sum(results)}/{len(results)} ({share:.0f}%)"
    decided = sum(len(d) for d in runs)
    print(f"{per_process * len(runs)} races in {len(runs)} processes; " + "; ".join(
        [rate("first races", first), rate("after a win", after_win), rate("after a loss", after_loss)]) +
        f"; undecided {per_process * len(runs) - decided}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("vorn")
    p.add_argument("--seeds", type=int, default=20)
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--levels", type=int, nargs="*")
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--profile", default="expert", choices=["expert", "novice"])
    p.add_argument("--assets", help="asset folder to race instead of the shipped one")
    p.add_argument("--races-per-process", type=int, default=0)
    p.add_argument("--first-level", type=int, help="level index every process starts on (default: seed mod count)")
    a = p.parse_args()
    assets = a.assets or ASSETS
    count = len(json.load(open(os.path.join(assets, "resources", "LevelSettings.json")))["levels"])
    seeds = range(a.first_seed, a.first_seed + a.seeds)
    if a.races_per_process:
        jobs = [(s % count if a.first_level is None else a.first_level, s) for s in seeds]
    else:
        jobs = [(index, s) for index in (a.levels if a.levels else range(count)) for s in seeds]
    per_process = max(1, a.races_per_process)
    with ThreadPoolExecutor(a.jobs) as pool:
        runs = list(pool.map(lambda job: races(a.vorn, job[0], job[1], per_process, a.profile, a.assets), jobs))
    by_level(runs, [s for _, s in jobs], count)
    if a.races_per_process:
        by_what_came_before(runs, per_process)


if __name__ == "__main__":
    main()
