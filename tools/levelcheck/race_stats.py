#!/usr/bin/env python3
"""Races the autoplay pilot on each listed level and prints race length and win rate.

    python3 tools/levelcheck/race_stats.py build-levels/app/vorn --seeds 20 [--levels 0 3 9] [--assets DIR]
    python3 tools/levelcheck/race_stats.py build-levels/app/vorn --seeds 80 --races-per-process 4

Each race starts from a fresh data folder with the saved level index seeded, so every
level is measured on its own; the length is the game time from start to result.

With --races-per-process N, each seed plays N races in one process (the first on level
index seed mod the level count, or --first-level, the next ones where the saves lead), and the win rate is
given apart for first races, races after a win and races after a loss: a level that left
state behind for the next shows as a gap between them.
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


def run_of_races(vorn, seed, races, first_level, assets=None):
    """The outcomes (True for a win) of one process's races, in order; None for each undecided."""
    with tempfile.TemporaryDirectory() as folder:
        seed_level(folder, first_level)
        out = subprocess.run([vorn, *(["--assets", assets] if assets else []), "--headless", "--autoplay", "--races",
                              str(races), "--frames", str(40000 * races), "--seed", str(seed), "--data-dir", folder],
                             capture_output=True, text=True)
        log = os.path.join(folder, "events.jsonl")
        if not os.path.exists(log):
            print(f"seed {seed}: no events (exit {out.returncode}): {out.stdout[-300:]}{out.stderr[-300:]}", flush=True)
            return [None] * races
        events = [json.loads(line) for line in open(log)]
    outcomes = []
    for e in events:
        if e.get("type") != "progression":
            continue
        if e["status"] == "Start":
            outcomes.append(None)
        elif outcomes and outcomes[-1] is None:
            outcomes[-1] = e["status"] == "Complete"
    return outcomes[:races] + [None] * (races - len(outcomes))


def by_what_came_before(runs):
    first, after_win, after_loss = [], [], []
    undecided = 0
    for outcomes in runs:
        for i, won in enumerate(outcomes):
            if won is None:
                undecided += 1
                break
            (first if i == 0 else after_win if outcomes[i - 1] else after_loss).append(won)
    def rate(name, results):
        share = 100 * sum(results) / len(results) if results else 0
        return f"{name}: wins {sum(results)}/{len(results)} ({share:.0f}%)"
    total = sum(len(o) for o in runs)
    print(f"{total} races in {len(runs)} processes; " + "; ".join(
        [rate("first races", first), rate("after a win", after_win), rate("after a loss", after_loss)]) +
        f"; undecided {undecided}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("vorn")
    p.add_argument("--seeds", type=int, default=20)
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--levels", type=int, nargs="*")
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--assets", help="asset folder to race instead of the shipped one")
    p.add_argument("--races-per-process", type=int, default=0)
    p.add_argument("--first-level", type=int, help="level index every process starts on (default: seed mod count)")
    a = p.parse_args()
    assets = a.assets or ASSETS
    count = len(json.load(open(os.path.join(assets, "resources", "LevelSettings.json")))["levels"])
    if a.races_per_process:
        seeds = range(a.first_seed, a.first_seed + a.seeds)
        with ThreadPoolExecutor(a.jobs) as pool:
            runs = list(pool.map(lambda s: run_of_races(a.vorn, s, a.races_per_process,
                                                        s % count if a.first_level is None else a.first_level,
                                                        a.assets), seeds))
        by_what_came_before(runs)
        return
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
