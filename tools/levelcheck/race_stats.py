#!/usr/bin/env python3
"""Races the autoplay pilot on each listed level and prints race length and win rate.

    python3 tools/levelcheck/race_stats.py build-levels/app/vorn --seeds 20 [--levels 0 3 9] [--assets DIR]

Each race starts from a fresh data folder with the saved level index seeded, so every
level is measured on its own; the length is the game time from start to result.
"""
import argparse
import json
import os
import sqlite3
import statistics
import subprocess
import tempfile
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


def race(vorn, index, seed, assets=None):
    with tempfile.TemporaryDirectory() as folder:
        seed_level(folder, index)
        out = subprocess.run([vorn, *(["--assets", assets] if assets else []), "--headless", "--autoplay", "--races", "1", "--frames", "40000",
                              "--seed", str(seed), "--data-dir", folder], capture_output=True, text=True)
        events = [json.loads(line) for line in open(os.path.join(folder, "events.jsonl"))]
    times = {e["status"]: e["t"] for e in events if e.get("type") == "progression"}
    if "Start" not in times or len(times) < 2:
        return None
    end = times.get("Complete", times.get("Fail"))
    return "Complete" in times, end - times["Start"], out.returncode


def main():
    p = argparse.ArgumentParser()
    p.add_argument("vorn")
    p.add_argument("--seeds", type=int, default=20)
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--levels", type=int, nargs="*")
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--assets", help="asset folder to race instead of the shipped one")
    a = p.parse_args()
    assets = a.assets or ASSETS
    count = len(json.load(open(os.path.join(assets, "resources", "LevelSettings.json")))["levels"])
    levels = a.levels if a.levels else range(count)
    total_wins = total = 0
    with ThreadPoolExecutor(a.jobs) as pool:
        for index in levels:
            seeds = range(a.first_seed, a.first_seed + a.seeds)
            results = [r for r in pool.map(lambda s: race(a.vorn, index, s, a.assets), seeds)]
            done = [r for r in results if r]
            wins = [r for r in done if r[0]]
            won_lengths = [r[1] for r in wins] or [0]
            lengths = [r[1] for r in done] or [0]
            print(f"Level{index + 1}: wins {len(wins)}/{len(results)} ({100 * len(wins) / len(results):.0f}%), "
                  f"race {statistics.median(lengths):.1f} s median ({min(lengths):.1f}-{max(lengths):.1f}), "
                  f"won races {statistics.median(won_lengths):.1f} s median, undecided {len(results) - len(done)}", flush=True)
            total_wins += len(wins)
            total += len(results)
    print(f"all: wins {total_wins}/{total} ({100 * total_wins / max(total, 1):.0f}%)")


if __name__ == "__main__":
    main()
