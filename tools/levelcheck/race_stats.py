#!/usr/bin/env python3
"""Races the autoplay pilot on each listed level and prints race length and win rate.

    python3 tools/levelcheck/race_stats.py build/app/vorn --seeds 20 [--levels 0 3 9] [--assets DIR]
        [--profile novice] [--per-process N]

Each process starts from a fresh data folder with the saved level index seeded. With
--per-process 1 (the default) every race has a process of its own; with N > 1 a process
races N times in a row (after a win it goes on to the next level), and each race counts for
the level it was run on. The length is the game time from start to result.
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
    """[(level name, won, seconds)] of one process."""
    with tempfile.TemporaryDirectory() as folder:
        seed_level(folder, index)
        subprocess.run([vorn, *(["--assets", assets] if assets else []), "--headless", f"--autoplay={profile}",
                        "--races", str(count), "--frames", str(40000 * count), "--seed", str(seed),
                        "--data-dir", folder], capture_output=True, text=True)
        events = [json.loads(line) for line in open(os.path.join(folder, "events.jsonl"))]
    out, start = [], None
    for e in events:
        if e.get("type") != "progression":
            continue
        if e["status"] == "Start":
            start = e
        elif start is not None:
            out.append((start["name"], e["status"] == "Complete",
                        e["t"] - start["t"]))
            start = None
    return out


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("vorn")
    p.add_argument("--seeds", type=int, default=20)
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--levels", type=int, nargs="*")
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--profile", default="expert", choices=["expert", "novice"])
    p.add_argument("--per-process", type=int, default=1)
    p.add_argument("--assets", help="asset folder to race instead of the shipped one")
    a = p.parse_args()
    assets = a.assets or ASSETS
    count = len(json.load(open(os.path.join(assets, "resources", "LevelSettings.json")))["levels"])
    levels = a.levels if a.levels else range(count)
    by_level = defaultdict(list)
    undecided = 0
    with ThreadPoolExecutor(a.jobs) as pool:
        jobs = [(index, seed) for index in levels for seed in range(a.first_seed, a.first_seed + a.seeds)]
        for (index, seed), result in zip(jobs, pool.map(
                lambda job: races(a.vorn, job[0], job[1], a.per_process, a.profile, a.assets), jobs)):
            undecided += a.per_process - len(result)
            for name, won, seconds in result:
                # Past the last level the saved index wraps round to the first template.
                by_level[int(name.removeprefix("Level")) % count].append((won, seconds))
    total = wins = 0
    # Events name a level by its saved index; the game shows that plus one.
    for index in sorted(by_level):
        results = by_level[index]
        lengths = [s for _, s in results]
        won = sum(1 for w, _ in results if w)
        print(f"Level{index + 1}: races {len(results)}, wins {won} ({100 * won / len(results):.0f}%), "
              f"median {statistics.median(lengths):.1f} s, p90 {percentile(lengths, 90):.1f} s, "
              f"max {max(lengths):.1f} s, over 150 s {sum(1 for s in lengths if s > 150)}", flush=True)
        total += len(results)
        wins += won
    print(f"all: races {total}, wins {wins} ({100 * wins / max(total, 1):.0f}%), undecided {undecided}")


if __name__ == "__main__":
    main()
