#!/usr/bin/env python3
"""Plays the same scripted runs with two builds of the game and compares the state their dumps show.

    python3 scripts/compare-runs.py OLD_SALON NEW_SALON [--runs N] [--script FILE ...]

Each script (default: scripts/tour.txt) is played N times (default 3) by each executable, headless and paced
to real time, with the maker's services refused so that start-up takes the stored defaults. The start-up's
length in frames follows wall-clock timing, and so do animation phases and where a drag meets a strand; so
runs of one build differ in positions and lengths. What is compared is the state the game shows: for every
object (by its path), whether it is active, and every component's discrete fields (switches, ids, counts,
references, sprites, clips). A fact that every run of the old build agrees on must hold in every run of the
new one; facts on which the old runs disagree are timing and are left out. Exits 1 when a stable fact
changed, listing each.
"""
import argparse
import collections
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Transform values and other continuous state follow the frame timing.
SKIPPED_FIELDS = {"position", "localPosition", "rotation", "localRotation", "lossyScale", "localScale"}


def play(exe: Path, script: Path, workdir: Path, seed: int) -> dict:
    """Runs one script; answers {dump name: parsed dump}."""
    workdir.mkdir(parents=True)
    text = script.read_text().replace("out/tour/", "./")
    (workdir / "script.txt").write_text(text)
    env = dict(os.environ, MIRT_SERVICES_URL="https://127.0.0.1:9", SDL_AUDIODRIVER="dummy")
    cmd = [str(exe), "--headless", "--realtime", "--seed", str(seed), "--data-dir", "data", "--script",
           "script.txt", "--dump", "final.json", "--log", "error", "--resources", str(exe.parent / "Resources")]
    result = subprocess.run(cmd, cwd=workdir, env=env, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise RuntimeError(f"{exe} {script.name} exited {result.returncode}:\n{result.stderr[-2000:]}")
    return {p.name: json.loads(p.read_text()) for p in sorted(workdir.glob("*.json"))}


def facts(dump: dict) -> dict:
    """{(object path, field): value} for the discrete state of every object."""
    out = {}
    seen = collections.Counter()
    for scene in dump.get("scenes", []):
        for obj in scene.get("objects", []):
            path = f"{scene.get('name')}:{obj.get('path')}"
            seen[path] += 1
            if seen[path] > 1:
                path += f"#{seen[path]}"
            out[(path, "active")] = obj.get("activeInHierarchy")
            kinds = collections.Counter()
            for comp in obj.get("components", []):
                kind = comp.get("type", "?")
                kinds[kind] += 1
                where = f"{kind}#{kinds[kind]}"
                for name, value in comp.items():
                    if name in SKIPPED_FIELDS or isinstance(value, float):
                        continue
                    if isinstance(value, list) and any(isinstance(v, (float, list)) for v in value):
                        continue  # vectors, curves, colours
                    out[(path, f"{where}.{name}")] = json.dumps(value, sort_keys=True)
    return out


def stable(runs: list) -> dict:
    first, rest = runs[0], runs[1:]
    return {k: v for k, v in first.items() if all(r.get(k, object()) == v for r in rest)}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old", type=Path)
    parser.add_argument("new", type=Path)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--script", type=Path, action="append")
    parser.add_argument("--keep", type=Path, help="a folder to keep the runs' dumps in")
    args = parser.parse_args()
    scripts = args.script or [ROOT / "scripts" / "tour.txt"]
    for exe in (args.old, args.new):
        if not exe.is_file():
            print(f"compare-runs: no executable at {exe}", file=sys.stderr)
            return 2
    base = args.keep or Path(tempfile.mkdtemp(prefix="salon-compare-"))
    jobs = []
    with ThreadPoolExecutor(max_workers=max(2, (os.cpu_count() or 2) // 2)) as pool:
        for script in scripts:
            for side, exe in (("old", args.old), ("new", args.new)):
                for run in range(args.runs):
                    work = base / script.stem / side / str(run)
                    jobs.append((script.stem, side, pool.submit(play, exe.resolve(), script, work, 7)))
        results = collections.defaultdict(lambda: collections.defaultdict(list))
        for name, side, job in jobs:
            results[name][side].append(job.result())

    changed = 0
    for name, sides in results.items():
        for dump in sorted(sides["old"][0]):
            old_facts = stable([facts(r[dump]) for r in sides["old"] if dump in r])
            for i, run in enumerate(sides["new"]):
                if dump not in run:
                    print(f"{name}/{dump}: missing in new run {i}")
                    changed += 1
                    continue
                new_facts = facts(run[dump])
                diffs = [(k, v, new_facts.get(k, "<absent>")) for k, v in old_facts.items()
                         if new_facts.get(k, "<absent>") != v]
                for (path, field), was, now in diffs[:40]:
                    print(f"{name}/{dump} run {i}: {path} {field}: {was} -> {now}")
                changed += len(diffs)
            print(f"{name}/{dump}: {len(old_facts)} stable facts compared over {len(sides['new'])} new runs")
    print(f"compare-runs: {changed} changed facts; dumps in {base}")
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main())
