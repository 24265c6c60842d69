#!/usr/bin/env python3
"""The salon's frame time in headless Chromium against the desktop's software renderer, on the same frames.

Both sides play one seeded visit frame by frame: the game's tour (scripts/tour.txt) up to the menu after
the photo, without its screenshots, every frame stepping 1/60 s (the page with ?fixed-dt=, the desktop
headless), the maker's services refused. Each side records every frame's own cost inside the program (the
runtime's step, --frame-times; the browser's wait for its next animation frame is not in it), and this
prints, per phase of the visit (the tour's screenshots end its phases), the frames' 50th and 95th
percentile and slowest on each side and the ratio of the web's to the desktop's. The page draws with SDL's
WebGL renderer (in headless Chromium that is SwiftShader, a GPU in software, whose work in the GPU process
is not part of the page's frame), and again with SDL's software renderer, as the desktop does.

    web-frame-times.py SITE SALON RESOURCES OUT [--runs N] [--size WxH]
      SITE: out/web; SALON: a Release desktop build's executable; OUT: the frame times, dumps and log
"""
import argparse
import http.server
import importlib.util
import json
import os
import pathlib
import socketserver
import statistics
import subprocess
import sys
import tempfile
import threading

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCRIPT_NAME = "web-bench.txt"
REFUSED = "https://127.0.0.1:9"
SEED = "7"
DT = repr(1.0 / 60.0)
# The tour's screenshots, each ending the phase named here; the bench stops at the last one.
PHASES = {"01-menu": "menu", "02-salon-cat": "seating", "03-shampoo": "wash", "04-scissors": "cut",
          "05-spray": "colour", "06-hat": "dress", "07-photo": "photo", "08-menu-again": "back to menu"}
SALON = ["wash", "cut", "colour", "dress"]

loaded = importlib.util.spec_from_file_location("web_test", ROOT / "scripts/web-test.py")
web_test = importlib.util.module_from_spec(loaded)
loaded.loader.exec_module(web_test)


def frames_of(command):
    """The frames a script command runs, as the app's ScriptCursor queues them."""
    words = command.split()
    kind, numbers = words[0], words[1:]
    if kind == "wait":
        return int(float(numbers[0]))
    if kind == "tap":
        return 2
    if kind in ("down", "move", "up"):
        return 1
    if kind == "drag":
        return max(1, int(float(numbers[4]))) + 2
    if kind == "hold":
        return max(1, int(float(numbers[2]))) + 1
    return 0


def bench_script(tour):
    """The bench's script and its phases [(name, first frame, end frame)], from the tour's text."""
    lines, phases, frame, start = [], [], 0, 0
    for raw in tour.splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "screenshot":
            name = pathlib.Path(words[1]).stem
            if name in PHASES:
                phases.append((PHASES[name], start, frame))
                start = frame
            if name == "08-menu-again":
                break
            continue
        if words[0] == "dump":
            line = "dump out/bench/" + pathlib.Path(words[1]).name
        elif words[0] == "quit":
            break
        lines.append(line)
        frame += frames_of(line)
    if [p[0] for p in phases] != list(PHASES.values()):
        raise SystemExit(f"web-frame-times: the tour's screenshots changed; phases found: {phases}")
    # The dump after the last phase's screenshot closes the visit.
    lines.append("dump out/bench/08-menu-again.json")
    lines.append("quit")
    return "\n".join(lines) + "\n", phases, frame


def serve(site, script):
    data = script.encode()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=str(site), **k)

        def do_GET(self):
            if self.path.split("?")[0] != "/" + SCRIPT_NAME:
                return super().do_GET()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *a):
            pass

    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def desktop_run(salon, resources, script_file, out, size, log):
    with tempfile.TemporaryDirectory(prefix="salon-bench-data-") as data:
        env = dict(os.environ, MIRT_SERVICES_URL=REFUSED)
        done = subprocess.run([str(salon), "--headless", "--seed", SEED, "--size", size, "--resources",
                               str(resources), "--data-dir", data, "--script", str(script_file),
                               "--frame-times", "out/frame-times.json", "--log", "warning"],
                              cwd=out, env=env, capture_output=True, text=True)
    log.write(done.stderr)
    if done.returncode != 0:
        raise SystemExit(f"web-frame-times: the desktop run failed ({done.returncode}):\n{done.stderr[-2000:]}")
    dumps = {p.name: json.loads(p.read_text()) for p in sorted((out / "out/bench").glob("*.json"))}
    return json.loads((out / "out/frame-times.json").read_text()), dumps


def web_run(base, software, size, log):
    url = (f"{base}?autostart=1&script={SCRIPT_NAME}&services={REFUSED}&seed={SEED}&fixed-dt={DT}"
           "&frame-times=1&log=warning" + ("&renderer=software" if software else ""))
    names = ["02-salon-cat.json", "03-shampoo.json", "06-dressed.json", "07-photo.json", "08-menu-again.json"]
    # The browser's clock from the first frame to the last (within the 0.1 s the wait polls at): how fast
    # the page went, as the frame times leave out the GPU process's drawing that the page does not wait for.
    steps = ["--wait", "FS.analyzePath('/out/frame-times.json').exists",
             "--eval", "(performance.now() - Module.salonFirstFrame) / 1000",
             "--eval", "new TextDecoder().decode(FS.readFile('/out/frame-times.json'))"]
    for name in names:
        steps += ["--eval", f"new TextDecoder().decode(FS.readFile('/out/bench/{name}'))"]
    replies = web_test.browse(url, steps, log, timeout=600, size=size)
    times = json.loads(replies[1])
    times["seconds"] = replies[0]
    return times, {n: json.loads(t) for n, t in zip(names, replies[2:])}


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    rank = p / 100 * (len(ordered) - 1)
    low = int(rank)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (rank - low)


def figures(runs, first, end):
    """Median over the runs of each run's p50, p95 and slowest frame in [first, end)."""
    per_run = []
    for ms in runs:
        part = ms[first:end]
        per_run.append((percentile(part, 50), percentile(part, 95), max(part)))
    return tuple(statistics.median(r[i] for r in per_run) for i in range(3))


def state(dump):
    """What the dump shows, positions aside (they follow no clock here, but rounding may differ)."""
    facts = {}
    for scene in dump.get("scenes", []):
        for o in scene.get("objects", []):
            facts[o["path"]] = (o.get("activeSelf"),
                                json.dumps([c for c in o.get("components", [])], sort_keys=True))
    return dump.get("frame"), facts


def compare(desktop, web):
    lines = []
    for name, d in desktop.items():
        if name not in web:
            continue
        (df, dfacts), (wf, wfacts) = state(d), state(web[name])
        active = sum(1 for p in dfacts.keys() | wfacts.keys()
                     if dfacts.get(p, (None,))[0] != wfacts.get(p, (None,))[0])
        fields = sum(1 for p in dfacts.keys() & wfacts.keys() if dfacts[p][1] != wfacts[p][1])
        lines.append(f"  {name}: frame {df} / {wf}; {len(dfacts)} / {len(wfacts)} objects, "
                     f"{active} switched differently, {fields} with other component fields")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("salon", type=pathlib.Path)
    parser.add_argument("resources", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--size", default="1280x720")
    args = parser.parse_args()
    out = args.out.resolve()
    out.mkdir(parents=True, exist_ok=True)
    script, phases, total = bench_script((ROOT / "scripts/tour.txt").read_text())
    script_file = out / SCRIPT_NAME
    script_file.write_text(script)
    server = serve(args.site, script)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"

    sides = {"desktop": [], "web (WebGL)": [], "web (software)": []}
    renderers, dumps, seconds = {}, {}, {}
    with open(out / "bench.log", "w") as log:
        for run in range(args.runs):
            print(f"run {run + 1} of {args.runs}: desktop", flush=True)
            times, dumps["desktop"] = desktop_run(args.salon.resolve(), args.resources.resolve(), script_file,
                                                  out, args.size, log)
            sides["desktop"].append(times["ms"])
            renderers["desktop"] = times["renderer"]
            for side, software in (("web (WebGL)", False), ("web (software)", True)):
                print(f"run {run + 1} of {args.runs}: {side}", flush=True)
                times, dumps[side] = web_run(base, software, args.size, log)
                kept = out / ("web-software" if software else "web-webgl")
                kept.mkdir(exist_ok=True)
                for name, dump in dumps[side].items():
                    (kept / name).write_text(json.dumps(dump, indent=1))
                sides[side].append(times["ms"])
                renderers[side] = times["renderer"]
                seconds.setdefault(side, []).append(times["seconds"])
            (out / f"frame-times-{run + 1}.json").write_text(json.dumps(sides, indent=None))
    server.shutdown()

    for side, runs in sides.items():
        for ms in runs:
            if len(ms) != total:
                raise SystemExit(f"web-frame-times: {side} ran {len(ms)} frames, the script has {total}")

    print(f"\n{total} frames at {args.size}, {args.runs} runs a side (figures: the median of the runs'), "
          f"ms a frame inside the program")
    for side in sides:
        pace = ""
        if side in seconds:
            wall = statistics.median(seconds[side])
            pace = f"; {wall:.1f} s from its first frame to its last ({total / wall:.1f} frames a second)"
        print(f"  {side}: renderer {renderers[side]}{pace}")
    webs = [s for s in sides if s != "desktop"]
    head = "| phase | frames | desktop p50 / p95 / max |"
    for side in webs:
        head += f" {side} p50 / p95 / max | ratio p50 / p95 |"
    print("\n" + head)
    print("|" + "---|" * (3 + 2 * len(webs)))
    rows = list(phases)
    first_salon = next(p for p in phases if p[0] == SALON[0])[1]
    end_salon = next(p for p in phases if p[0] == SALON[-1])[2]
    rows.append(("salon (wash to dress)", first_salon, end_salon))
    rows.append(("whole visit", 0, total))
    for name, first, end in rows:
        d = figures(sides["desktop"], first, end)
        line = f"| {name} | {end - first} | {d[0]:.2f} / {d[1]:.2f} / {d[2]:.1f} |"
        for side in webs:
            w = figures(sides[side], first, end)
            line += f" {w[0]:.2f} / {w[1]:.2f} / {w[2]:.1f} | {w[0] / d[0]:.2f} / {w[1] / d[1]:.2f} |"
        print(line)
    print("\nThe same frames: the dumps of the last run of each side, desktop / web")
    for side in webs:
        print(f" {side}")
        for line in compare(dumps["desktop"], dumps[side]):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
