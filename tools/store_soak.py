#!/usr/bin/env python3
"""Kills the game, or fails its write, at every write of a journey win, and
checks the preference store after each: the file passes SQLite's integrity
check, "totalStars" equals the sum of the levels' stars, the stars map holds
exactly the levels with stars, "levelFinished" covers them; then a clean win
on that store must keep all of it in agreement.

Faults come from strace's syscall injection at the Nth pwrite64 or fdatasync
/fsync of the run (a kill, a one-off ENOSPC or EIO, and ENOSPC from there on,
as a disk that fills up).

Usage: tools/store_soak.py [--exe PATH] [--level N] [--seed N] [--limit N]
Prints one line per fault kind and a closing 'N passed, N failed' line; exits 1
when any check failed.
"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RUN_SECONDS = 120


def run_game(exe, level, seed, data_dir, inject=None):
    command = [exe, "--headless", "--level", str(level), "--bot", "--seed", str(seed),
               "--seconds", str(RUN_SECONDS), "--data-dir", data_dir]
    if inject:
        command = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", inject] + command
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          timeout=RUN_SECONDS * 4, check=False)


def count_calls(exe, level, seed, data_dir, syscalls):
    log = os.path.join(data_dir, "strace.log")
    subprocess.run(["strace", "-f", "-qq", "-o", log, "-e", "trace=" + ",".join(syscalls), exe,
                    "--headless", "--level", str(level), "--bot", "--seed", str(seed),
                    "--seconds", str(RUN_SECONDS), "--data-dir", data_dir],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False,
                   timeout=RUN_SECONDS * 4)
    counts = {name: 0 for name in syscalls}
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            for name in syscalls:
                if " " + name + "(" in line or line.startswith(name + "("):
                    counts[name] += 1
    os.remove(log)
    return counts


def check_store(file):
    """Returns a list of problems; empty when the store is sound and agrees."""
    if not os.path.exists(file):
        return []  # killed before the first write: nothing stored, nothing wrong
    problems = []
    db = sqlite3.connect("file:" + file + "?mode=ro", uri=True)
    try:
        integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
        if integrity != "ok":
            return ["integrity: " + integrity]
        rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()
    stars = {int(key[len("levelsStars"):]): int(value) for key, value in rows.items()
             if key.startswith("levelsStars") and key[len("levelsStars"):].isdigit()}
    stars = {level: count for level, count in stars.items() if count > 0}
    total = int(rows.get("totalStars", 0))
    if total != sum(stars.values()):
        problems.append(f"totalStars {total} != sum of levels' stars {sum(stars.values())}")
    text = rows.get("levelsStars", "")
    mapped = {}
    if text:
        record = json.loads(text)
        mapped = dict(zip(record["keys"], record["values"]))
    if mapped != stars:
        problems.append(f"stars map {mapped} != levels' stars {stars}")
    finished = int(rows.get("levelFinished", 0))
    if stars and finished < max(stars):
        problems.append(f"levelFinished {finished} below a level with stars {max(stars)}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build/default/app/purlocat"))
    parser.add_argument("--level", type=int, default=2)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--limit", type=int, default=0,
                        help="at most this many injection points per kind (0: all)")
    args = parser.parse_args()
    if not shutil.which("strace"):
        print("store_soak: strace is needed (scripts/install-deps installs it)", file=sys.stderr)
        return 2
    if not os.access(args.exe, os.X_OK):
        print(f"store_soak: no executable at {args.exe}", file=sys.stderr)
        return 2

    work = tempfile.mkdtemp(prefix="purlocat-soak-")
    try:
        # A store with the level before won, so the fault hits a store with progress.
        base = os.path.join(work, "base")
        os.makedirs(base)
        if args.level > 1:
            run_game(args.exe, args.level - 1, args.seed, base)
        if check_store(os.path.join(base, "prefs.sqlite3")):
            print("store_soak: the base store is not sound to begin with", file=sys.stderr)
            return 2
        probe = os.path.join(work, "probe")
        shutil.copytree(base, probe)
        counts = count_calls(args.exe, args.level, args.seed, probe, ["pwrite64", "fdatasync",
                                                                       "fsync"])
        print(f"a win of level {args.level}: {counts['pwrite64']} pwrite64, "
              f"{counts['fdatasync']} fdatasync, {counts['fsync']} fsync")

        kinds = []
        for call in ("pwrite64", "fdatasync", "fsync"):
            for fault in ("signal=KILL", "error=ENOSPC", "error=EIO"):
                kinds.append((call, fault, ""))
            kinds.append((call, "error=ENOSPC", "+"))
        passed = failed = 0
        for call, fault, onwards in kinds:
            points = counts[call] if args.limit <= 0 else min(counts[call], args.limit)
            kind_failed = 0
            for n in range(1, points + 1):
                store = os.path.join(work, f"run-{call}-{fault}-{onwards}-{n}")
                shutil.copytree(base, store)
                file = os.path.join(store, "prefs.sqlite3")
                run_game(args.exe, args.level, args.seed, store,
                         inject=f"inject={call}:{fault}:when={n}{onwards}")
                problems = check_store(file)
                # The next win on that store must keep everything in agreement.
                if not problems:
                    after = run_game(args.exe, args.level, args.seed, store)
                    problems = check_store(file)
                    line = after.stdout.decode(errors="replace").strip().splitlines()
                    result = json.loads(line[-1]).get("result") if line else None
                    if result != "win":
                        problems.append(f"the next run ended '{result}', not in a win")
                if problems:
                    kind_failed += 1
                    print(f"  {call} {fault}{' onwards' if onwards else ''} at {n}: "
                          + "; ".join(problems))
                shutil.rmtree(store)
            passed += points - kind_failed
            failed += kind_failed
            print(f"{call} {fault}{' onwards' if onwards else ''}: {points} points, "
                  f"{kind_failed} failed")
        print(f"{passed} passed, {failed} failed")
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
