#!/usr/bin/env python3
"""Plays one hero over a range of seeds with play_to_win and prints the table of the runs.

    SeedTable.py PLAY_TO_WIN HERO [-human | -stand] [--seeds FIRST-LAST] [--jobs N]
                 [--min-wins N] [--max-wins N] [--min-first-wave N] [--log-dir DIR]

Each seed is a run of its own (the runs are deterministic per seed); up to N run at once. The
table has a row per seed: won or lost, kills, game time, the hero's health at the end and whether
it cleared the first wave. Below it: the wins, the first waves cleared and the median game time of
the victories.

It fails (exit 1) when fewer than --min-wins or more than --max-wins runs were won, when fewer than
--min-first-wave first waves were cleared, or when a run reported an error line in its log or no
result; 77 when play_to_win
skipped for want of a display; 2 on a wrong command line.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

RESULT = re.compile(r"^PlayToWin: result (.*)$", re.MULTILINE)
SKIPPED = 77


def play(binary, hero, pace, seed, log_dir):
    log = os.path.join(log_dir, f"play_to_win_{hero}{pace or ''}_{seed}.txt")
    command = [binary, hero, "-seed", str(seed), "-log", log] + ([pace] if pace else [])
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    found = RESULT.search(run.stdout)
    fields = dict(item.split("=", 1) for item in found.group(1).split()) if found else None
    return seed, run.returncode, fields, run.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("hero")
    pace = parser.add_mutually_exclusive_group()
    pace.add_argument("-human", dest="pace", action="store_const", const="-human")
    pace.add_argument("-stand", dest="pace", action="store_const", const="-stand")
    parser.add_argument("--seeds", default="1-20")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--min-wins", type=int, default=0)
    parser.add_argument("--max-wins", type=int, default=None)
    parser.add_argument("--min-first-wave", type=int, default=0)
    parser.add_argument("--log-dir", default=".")
    try:
        options = parser.parse_args()
        first, last = (int(part) for part in options.seeds.split("-"))
    except (SystemExit, ValueError):
        return 2
    if first > last or options.jobs < 1:
        return 2
    os.makedirs(options.log_dir, exist_ok=True)

    seeds = range(first, last + 1)
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        runs = list(pool.map(
            lambda seed: play(options.binary, options.hero, options.pace, seed, options.log_dir),
            seeds))

    if all(code == SKIPPED for _, code, _, _ in runs):
        print("SeedTable: skipped: play_to_win found no display (run it under xvfb-run)")
        return SKIPPED
    player = options.pace.lstrip("-") if options.pace else "frame-perfect"
    print(f"{options.hero}, {player} player, seeds {first}-{last}")
    print("| seed | outcome | kills | game time (s) | health at the end | first wave |")
    print("|---|---|---|---|---|---|")
    failures = []
    wins = cleared = 0
    victory_times = []
    for seed, code, fields, output in runs:
        if fields is None:
            failures.append(f"seed {seed}: no result (exit status {code})")
            print(output[-2000:])
            continue
        print(f"| {seed} | {fields['outcome']} | {fields['kills']} | {fields['seconds']} "
              f"| {fields['health']} | {fields['first_wave'].replace('_', ' ')} "
              f"({fields['first_wave_kills']}) |")
        if fields["errors"] != "0":
            failures.append(f"seed {seed}: {fields['errors']} error lines in its log")
        if fields["outcome"] == "won":
            wins += 1
            victory_times.append(float(fields["seconds"]))
        if fields["first_wave"] == "cleared":
            cleared += 1
    median = f"{statistics.median(victory_times):.1f} s" if victory_times else "none"
    print(f"SeedTable: {options.hero} {player}: won {wins} of {len(runs)}, first wave cleared "
          f"{cleared} of {len(runs)}, median victory time {median}")
    if wins < options.min_wins:
        failures.append(f"won {wins}, fewer than {options.min_wins}")
    if options.max_wins is not None and wins > options.max_wins:
        failures.append(f"won {wins}, more than {options.max_wins}: the level is no fight")
    if cleared < options.min_first_wave:
        failures.append(f"cleared the first wave {cleared} times, fewer than "
                        f"{options.min_first_wave}")
    for failure in failures:
        print(f"SeedTable: FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
