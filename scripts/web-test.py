#!/usr/bin/env python3
"""The web build's browser test: Debian's headless Chromium loads the site from a loopback server, plays the
game's tour (scripts/tour.txt) through the page's ?script= parameter with the SDK's services refused (so the
start takes the stored defaults, as the desktop's tour test does), and checks from the page's own state
dumps that the cat was seated, washed, cut, coloured, dressed and photographed and the menu came back; then
loads the page again and checks that the saved preferences and the SDK's files came back from the
browser's storage; and that the pictures are not blank. Then it plays by touch under the browser's own
autoplay rule: a finger on the play button must start the page's WebAudio and the game's sound, a tap must
choose the cat and a drag wash it. Given the reference service, it also starts the SDK against it on
loopback (the page's origin allowed, its certificate trusted by this browser alone) and checks that the
start-up was answered and the menu came. Prints one line per check and, last, "N passed, N failed".

    web-test.py SITE OUT [REFERENCE-SERVICE]   (SITE: out/web; OUT: where the dumps, pictures and log go)
"""
import base64
import http.server
import json
import pathlib
import re
import socketserver
import sqlite3
import subprocess
import sys
import tempfile
import threading

ROOT = pathlib.Path(__file__).resolve().parent.parent
CAT = "Salon/Seat/Players/Cat"

# The files of the data folder whose paths match PATTERN, as base64, from the page's memory.
def export(pattern):
    return """(() => {
  const out = {};
  const wanted = new RegExp(%s);
  const put = (path) => {
    const d = FS.readFile(path);
    let s = "";
    for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
    out[path] = btoa(s);
  };
  for (const dir of ["/data"]) {
    if (!FS.analyzePath(dir).exists) continue;
    for (const n of FS.readdir(dir)) {
      const p = dir + "/" + n;
      if (n[0] !== "." && wanted.test(p) && FS.isFile(FS.stat(p).mode)) put(p);
    }
  }
  return out;
})()""" % json.dumps(pattern)


DATA = export("^/data/")
# What the tour wrote, one file a call: a reply of the browser much past a few megabytes never arrives.
DUMPS = ["02-salon-cat.json", "03-shampoo.json", "06-dressed.json", "07-photo.json", "08-menu-again.json"]
PICTURES = ["01-menu.png", "06-hat.png", "07-photo.png", "08-menu-again.png"]


def read_text(name):
    return f"new TextDecoder().decode(FS.readFile('/out/tour/{name}'))"


def read_base64(name):
    return f"""(() => {{
  const d = FS.readFile('/out/tour/{name}');
  let s = "";
  for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
  return btoa(s);
}})()"""
FIRST_FRAME = "Module.salonFirstFrame !== undefined"

# The page's objects by path, from a state dump taken now (between two frames).
OBJECTS = """window.salonObjects = () => {
  if (!Module.salonDump || !Module.salonDump('/out/now.json')) return {};
  const found = {};
  for (const scene of JSON.parse(new TextDecoder().decode(FS.readFile('/out/now.json'))).scenes)
    for (const o of scene.objects) if (!(o.path in found)) found[o.path] = o;
  return found;
}; true"""
# The game's sound as the page hears it: SDL's audio device is a script processor on the page's WebAudio
# context; counted here are the buffers it filled and the loudest sample in them.
AUDIO_PROBE = """(() => {
  const audio = Module.SDL2 && Module.SDL2.audio;
  if (!audio || !audio.scriptProcessorNode) return false;
  const node = audio.scriptProcessorNode, fill = node.onaudioprocess;
  const heard = window.salonHeard = { buffers: 0, peak: 0 };
  node.onaudioprocess = (e) => {
    fill(e);
    heard.buffers += 1;
    for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
      for (const v of e.outputBuffer.getChannelData(c)) heard.peak = Math.max(heard.peak, Math.abs(v));
  };
  return true;
})()"""
AUDIO_STATE = """(() => {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  return { state: context ? context.state : 'none', time: context ? context.currentTime : 0,
           buffers: window.salonHeard ? window.salonHeard.buffers : 0,
           peak: window.salonHeard ? window.salonHeard.peak : 0 };
})()"""
BUBBLES = """(() => {
  for (const o of Object.values(salonObjects()))
    for (const c of o.components) if (c.type === 'C_BubleController') return c.m_countBuble;
  return null;
})()"""
# The play button's centre, as a fraction of the window from its bottom left.
PLAY_BUTTON = """(() => {
  const r = document.getElementById('play').getBoundingClientRect();
  return [(r.left + r.width / 2) / innerWidth, 1 - (r.top + r.height / 2) / innerHeight];
})()"""


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        print(("ok     " if ok else "FAILED ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


# Played in the run against the reference service: the menu, once the start-up has handed over.
SERVICE_SCRIPT = "web-test-service.txt"
SERVICE_SCRIPT_TEXT = b"wait 300\ndump out/service/menu.json\n"
# Played on a page held upright (720 x 1280, where the camera shows 8/3 units across): the menu, the cat
# seated with a tap on its icon, and the salon again after the page was turned to landscape and back.
PORTRAIT_SCRIPT = "web-test-portrait.txt"
PORTRAIT_SCRIPT_TEXT = (b"wait 420\ndump out/portrait/menu.json\ntap 0.374 0.624\nwait 200\n"
                        b"dump out/portrait/seated.json\nwait 400\ndump out/portrait/salon.json\n")
SCRIPTS = {"/" + SERVICE_SCRIPT: SERVICE_SCRIPT_TEXT, "/" + PORTRAIT_SCRIPT: PORTRAIT_SCRIPT_TEXT}


def serve(site):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=str(site), **k)

        def do_GET(self):
            text = SCRIPTS.get(self.path.split("?")[0])
            if text is None:
                return super().do_GET()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(text)))
            self.end_headers()
            self.wfile.write(text)

        def log_message(self, *a):
            pass

    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Quiet)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browse(url, steps, log, timeout=240, size="1280x720", gesture_audio=False, language=None):
    command = ["node", "--experimental-websocket", str(ROOT / "scripts/web-browser.mjs"), url,
               "--size", size, "--timeout", str(timeout)] + (["--gesture-audio"] if gesture_audio else [])
    command += (["--language", language] if language else []) + steps
    # Stopped with SIGTERM when it overstays, so that it takes its Chromium down with it.
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True) as run:
        try:
            stdout, stderr = run.communicate(timeout=timeout + 120)
        except subprocess.TimeoutExpired:
            run.terminate()
            try:
                stdout, stderr = run.communicate(timeout=20)
            except subprocess.TimeoutExpired:
                run.kill()
                stdout, stderr = run.communicate()
            log.write(stderr)
            raise RuntimeError(f"the browser run did not end in {timeout + 120} s")
    log.write(stderr)
    if run.returncode != 0:
        raise RuntimeError(f"the browser run failed ({run.returncode}): {stderr[-2000:]}")
    # Split on newlines only: a reply may hold the other line breaks splitlines() knows (U+2028, ...).
    return [json.loads(line) for line in stdout.split("\n") if line.strip()]


def start_service(program, folder, page_origin):
    """The reference service on a free loopback port, answering the page; (process, origin, SPKI hash)."""
    run = subprocess.Popen([str(program), "--port", "0", "--make-cert", str(folder), "--allow-origin",
                            page_origin, "--log", str(folder / "requests.jsonl")],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    origin = None
    for line in run.stdout:
        m = re.match(r"listening on (https://\S+)", line)
        if m:
            origin = m.group(1)
            break
    if not origin:
        run.kill()
        run.wait()
        raise RuntimeError("the reference service did not start")
    # Chromium trusts a certificate by the SHA-256 of its public key (its SPKI), for this run only.
    key = subprocess.run(["openssl", "x509", "-in", str(folder / "cert.pem"), "-pubkey", "-noout"],
                         capture_output=True, check=True).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=key, capture_output=True,
                         check=True).stdout
    digest = subprocess.run(["openssl", "dgst", "-sha256", "-binary"], input=der, capture_output=True,
                            check=True).stdout
    return run, origin, base64.b64encode(digest).decode()


def objects(dump):
    found = {}
    for scene in dump.get("scenes", []):
        for o in scene.get("objects", []):
            found.setdefault(o["path"], o)
    return found


def component(obj, kind):
    for c in (obj or {}).get("components", []):
        if c.get("type") == kind:
            return c
    return {}


def prefs(files, into):
    into.mkdir(parents=True, exist_ok=True)
    for path, data in files.items():
        if path.startswith("/data/prefs.sqlite3"):
            (into / pathlib.Path(path).name).write_bytes(base64.b64decode(data))
    db = into / "prefs.sqlite3"
    if not db.exists():
        return {}
    with sqlite3.connect(db) as c:
        return {k: v for k, _, v in c.execute("select * from prefs")}


def deviation(png):
    done = subprocess.run(["convert", str(png), "-colorspace", "Gray", "-format", "%[fx:standard_deviation]",
                           "info:"], capture_output=True, text=True)
    try:
        return float(done.stdout.strip())
    except ValueError:
        return 0.0


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    site, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    t = Checks()
    server = serve(site)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    with open(out / "browser.log", "w") as log:
        # The tour ends with quit; its last dump is there by then.
        tour_done = "FS.analyzePath('/out/tour/08-menu-again.json').exists"
        steps = ["--wait", FIRST_FRAME, "--eval", "Module.salonFirstFrame", "--wait", tour_done, "--eval", DATA]
        for name in DUMPS:
            steps += ["--eval", read_text(name)]
        for name in PICTURES:
            steps += ["--eval", read_base64(name)]
        # The browser's own picture of the salon, while the cat sits dressed.
        steps[4:4] = ["--wait", "FS.analyzePath('/out/tour/06-dressed.json').exists",
                      "--screenshot", str(out / "page-salon.png")]
        replies = browse(base + "?autostart=1&script=tour.txt&services=https://127.0.0.1:9", steps, log)
        first, files = replies[0], replies[1]
        for name, text in zip(DUMPS, replies[2:2 + len(DUMPS)]):
            (out / name).write_text(text)
        for name, data in zip(PICTURES, replies[2 + len(DUMPS):]):
            (out / name).write_bytes(base64.b64decode(data))
        before = prefs(files, out / "data-before")
        print(f"first frame {first:.0f} ms after the page started loading")

        def dump(name):
            f = out / name
            return objects(json.loads(f.read_text())) if f.exists() else {}

        seated = dump("02-salon-cat.json")
        t.check(seated.get("Salon", {}).get("activeSelf") is True, "the salon opens")
        t.check(seated.get(CAT, {}).get("activeSelf") is True, "the cat is seated")
        t.check(seated.get("Salon/Seat/Players/Dog", {}).get("activeSelf") is False, "no one else is seated")

        washed = dump("03-shampoo.json")
        bubbles = next((component(o, "C_BubleController") for o in washed.values()
                        if component(o, "C_BubleController")), {})
        t.check(bubbles.get("m_countBuble", 0) > 0, f"the cat was washed ({bubbles.get('m_countBuble')} bubbles)")

        dressed = dump("06-dressed.json")
        hairdo = json.loads((ROOT / "assets/Resources/Characters/Cat/Hairdo.json").read_text())
        cut = coloured = 0
        for i, strand in enumerate(hairdo["strands"]):
            hair = component(dressed.get(f"{CAT}/Body/Head/Hair/Strand_{i}/Lock"), "C_Hair")
            cut += hair.get("m_yScaleHair", 0.0) < strand.get("length", 1.0) - 0.05
            coloured += hair.get("m_idColor", -1) == 1
        t.check(cut > 0, f"the scissors cut ({cut} strands shorter)")
        t.check(coloured > 0, f"the spray coloured ({coloured} strands)")
        t.check(f"{CAT}/Body/Head/Hats/Hat_3" in dressed, "the hat sits on the cat")

        photo = dump("07-photo.json")
        t.check(component(photo.get("Photo"), "C_Photo").get("m_photto") is True, "the photo was taken")
        t.check(photo.get("Photo/Frame", {}).get("activeSelf") is True, "the photo's frame shows")

        back = dump("08-menu-again.json")
        t.check(back.get("Salon", {}).get("activeSelf") is False and
                back.get("Menu/Icons", {}).get("activeSelf") is True, "the menu is back")

        for shot in PICTURES + ["page-salon.png"]:
            t.check((out / shot).exists() and deviation(out / shot) > 0.05, f"{shot} is not blank")

        # Again, without the script: what was saved must come back from the browser's storage.
        again = browse(base + "?autostart=1&services=https://127.0.0.1:9",
                       ["--wait", FIRST_FRAME, "--wait", "performance.now() > Module.salonFirstFrame + 3000",
                        "--eval", DATA, "--reload", "--wait", FIRST_FRAME,
                        "--wait", "performance.now() > Module.salonFirstFrame + 2000", "--eval", DATA,
                        "--screenshot", str(out / "page-reloaded.png"),
                        # Turned like a phone: the canvas follows and the game lays itself out anew.
                        "--resize", "720x1280", "--wait", "Module.canvas.width === 720",
                        "--eval", "new Promise((r) => setTimeout(r, 1500)).then(() => [Module.canvas.width, "
                                  "Module.canvas.height, Browser.mainLoop.currentFrameNumber])",
                        "--screenshot", str(out / "page-portrait.png")], log, timeout=120)
        turned = again.pop()
        saved, reloaded = prefs(again[0], out / "data-saved"), prefs(again[-1], out / "data-reloaded")
        t.check(bool(before.get("mk_clientID")), "the tour's run saved the SDK's client id")
        t.check(bool(saved.get("mk_clientID")) and reloaded.get("mk_clientID") == saved.get("mk_clientID"),
                "the saved preferences survive a reload")
        t.check(again[-1].get("/data/device-id") == again[0].get("/data/device-id") is not None,
                "the SDK's device id survives a reload")
        t.check(deviation(out / "page-reloaded.png") > 0.05, "the reloaded page shows the game")
        t.check(turned[:2] == [720, 1280], f"the canvas follows the window turned to portrait ({turned[:2]})")
        t.check(deviation(out / "page-portrait.png") > 0.05, "the turned page shows the game")

        # Held upright: the game lays itself out for the tall screen, its buttons in the top corners above the
        # icons; a visit seated there, turned to landscape and back, has its buttons and its tray on screen.
        read = "new TextDecoder().decode(FS.readFile('/out/portrait/%s'))"
        exists = "FS.analyzePath('/out/portrait/%s').exists"
        turned = browse(base + f"?autostart=1&script={PORTRAIT_SCRIPT}&services=https://127.0.0.1:9",
                        ["--wait", FIRST_FRAME, "--wait", exists % "menu.json",
                         "--screenshot", str(out / "page-menu-portrait.png"), "--wait", exists % "seated.json",
                         "--resize", "1280x720", "--wait", "Module.canvas.width === 1280",
                         "--screenshot", str(out / "page-salon-turned.png"),
                         "--resize", "720x1280", "--wait", "Module.canvas.width === 720",
                         "--wait", exists % "salon.json", "--screenshot", str(out / "page-salon-portrait.png"),
                         "--eval", read % "menu.json", "--eval", read % "salon.json"], log, timeout=120,
                        size="720x1280")
        menu, salon = (objects(json.loads(text)) for text in turned)
        camera = component(menu.get("Main Camera"), "Camera").get("orthographicSize", 1)
        half_w = camera * 720 / 1280

        def at(objects_, path):
            o = objects_.get(path, {})
            return o.get("position", [99, 99, 0]) if o.get("activeInHierarchy") else [99, 99, 0]

        def in_corner(objects_, path, side):
            x, y = at(objects_, path)[:2]
            return abs(x - side * half_w) < 0.3 and camera - 0.35 < y < camera

        t.check(abs(camera - 8 / 3 / (2 * 720 / 1280)) < 1e-3, f"the portrait view shows 8/3 across ({camera})")
        icons = [at(menu, f"Menu/Icons/{n}") for n in ("Cat", "Cow", "Deer", "Dog", "Elephant")]
        t.check(in_corner(menu, "UI/Left/Quit", -1) and in_corner(menu, "UI/Right/Setting", 1) and
                all(abs(x) < half_w and y < camera - 0.6 for x, y, _ in icons),
                "in portrait the menu's buttons stand in the top corners, above its icons")
        tray = [o.get("position", [99])[0] for path, o in salon.items() if path.startswith("Salon/Table/Page_0/")
                and path.count("/") == 3]
        t.check(salon.get(CAT, {}).get("activeSelf") is True and in_corner(salon, "UI/Left/Home", -1) and
                in_corner(salon, "UI/Right/Photo", 1) and len(tray) == 6 and all(abs(x) < half_w for x in tray),
                "a visit seated in portrait and turned there and back has its buttons in the top corners and "
                "its tray on screen")
        for shot in ("page-menu-portrait.png", "page-salon-turned.png", "page-salon-portrait.png"):
            t.check(deviation(out / shot) > 0.05, f"{shot} is not blank")

        # By touch, as on a phone or tablet, under the browser's own rule that sound starts only behind a
        # gesture: a finger on the play button starts the game and its sound, a tap chooses the cat and a
        # drag rubs the shampoo over its head.
        touched = browse(base + "?services=https://127.0.0.1:9", [
            "--wait", "document.getElementById('play').style.display === 'block'",
            "--eval", AUDIO_STATE,
            "--touch-tap", PLAY_BUTTON,
            "--wait", FIRST_FRAME,
            "--sleep", "500",
            "--eval", AUDIO_PROBE,
            "--eval", OBJECTS,
            # The menu, once its fade-in is over (the tour taps at its frame 300).
            "--wait", "performance.now() > Module.salonFirstFrame + 5500",
            "--eval", AUDIO_STATE,
            "--touch-tap", "0.4055,0.794",
            # The tour gives the seating 300 frames.
            "--sleep", "5500",
            "--eval", f"(salonObjects()['{CAT}'] || {{}}).activeSelf === true",
            "--eval", BUBBLES,
            "--touch-tap", "0.1625,0.2377",
            "--sleep", "200",
            "--touch-drag", "0.40,0.66,0.60,0.68,40",
            "--touch-drag", "0.60,0.70,0.42,0.64,40",
            "--sleep", "300",
            "--eval", BUBBLES,
            "--eval", AUDIO_STATE,
            "--screenshot", str(out / "page-touch.png")], log, timeout=120, gesture_audio=True)
        before_tap, probed, _, in_menu, seated_by_touch, dry, washed_by_touch, later = touched
        t.check(before_tap["state"] != "running", f"no sound before the play button's tap ({before_tap['state']})")
        t.check(probed is True, "the play button's tap opened the game's audio device")
        t.check(in_menu["state"] == "running" and later["time"] > in_menu["time"],
                f"the page's audio runs after the tap ({in_menu['state']}, its clock "
                f"{in_menu['time']:.2f} s then {later['time']:.2f} s)")
        t.check(in_menu["buffers"] > 0 and in_menu["peak"] > 0.001,
                f"the game's sound reaches the page ({in_menu['buffers']} buffers, peak {in_menu['peak']:.3f})")
        t.check(seated_by_touch is True, "a touch tap on the menu chose the cat")
        t.check(dry == 0 and (washed_by_touch or 0) > 0,
                f"a touch drag washed it ({dry} then {washed_by_touch} bubbles)")

        # The device's language is the browser's: a browser in Japanese gets the SDK's texts in Japanese.
        dump_has = ("Module.salonDump('/out/lang.json') && "
                    "new TextDecoder().decode(FS.readFile('/out/lang.json')).includes('%s')")
        language, japanese, english = browse(
            base + "?autostart=1&services=https://127.0.0.1:9",
            ["--wait", FIRST_FRAME, "--wait", "performance.now() > Module.salonFirstFrame + 3000",
             "--eval", "navigator.language", "--eval", dump_has % "保護者の方へ",
             "--eval", dump_has % "For parents"], log, timeout=90, language="ja-JP")
        t.check(language.startswith("ja") and japanese is True and english is False,
                f"a browser in Japanese ({language}) gets the texts in Japanese")

        if len(sys.argv) > 3:
            page_origin = f"http://127.0.0.1:{server.server_address[1]}"
            with tempfile.TemporaryDirectory(prefix="salon-web-service-") as folder:
                folder = pathlib.Path(folder)
                service, origin, spki = start_service(sys.argv[3], folder, page_origin)
                try:
                    replies = browse(f"{base}?autostart=1&script={SERVICE_SCRIPT}&services={origin}",
                                     ["--browser-arg", f"--ignore-certificate-errors-spki-list={spki}",
                                      "--wait", "FS.analyzePath('/out/service/menu.json').exists",
                                      "--eval", "new TextDecoder().decode(FS.readFile('/out/service/menu.json'))",
                                      "--screenshot", str(out / "page-service-menu.png")], log, timeout=120)
                finally:
                    service.terminate()
                    service.wait(timeout=20)
                requests = [json.loads(line) for line in (folder / "requests.jsonl").read_text().splitlines()
                            if line.strip()]
            (out / "service-requests.jsonl").write_text("".join(json.dumps(r) + "\n" for r in requests))
            init = [r for r in requests if r.get("path") == "/api/init"]
            t.check(bool(init) and all(r.get("status") == 200 for r in init),
                    f"the SDK's start-up reached the reference service ({[r.get('status') for r in init]})")
            # The answers were read, not only sent (a page the service does not allow sends, but reads nothing):
            # the pictures that the start-up's replies name were fetched next.
            images = [r for r in requests if r.get("path", "").startswith("/img/")]
            t.check(bool(images) and all(r.get("status") == 200 for r in images),
                    f"the page read the service's replies ({len(images)} pictures they name fetched)")
            menu = objects(json.loads(replies[0]))
            t.check(menu.get("Menu/Icons", {}).get("activeSelf") is True,
                    "the menu came after the start-up against the service")
            t.check(deviation(out / "page-service-menu.png") > 0.05, "page-service-menu.png is not blank")
    server.shutdown()
    print(f"{t.passed} passed, {t.failed} failed")
    return 0 if t.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
