#!/usr/bin/env python3
"""The game in a real browser: builds the `web` preset (packaging an asset
folder baked by the native tools), serves it on 127.0.0.1 and drives headless
chromium over its debugging pipe. Checks that the page reaches the running
scene, draws the course (sky above, ground below) and keeps 60 logic steps a
second, then reloads and finds the preferences written before the reload.
Prints the download sizes and the time to the first drawn frame.

Exit status: 0 passed, 1 failed, 77 skipped (no emscripten or chromium)."""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SKIP = 77
GAME = (1280, 720)  # the game's screen
# The page: half the game's size, so the software rasteriser's frames stay
# short on a busy machine; the game's picture is scaled down into it.
SIZE = (640, 360)
PAGE_FILES = ["index.html", "game.js", "game.wasm", "game.data.js", "game.data"]


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


# --- building and serving -------------------------------------------------

def build(source, build_dir, assets, jobs):
    configure = ["cmake", "-S", source, "--preset", "web", "-B", build_dir]
    if assets:
        configure.append("-DBALL_HOST_ASSET_DIR=" + assets)
    for cmd in (configure, ["cmake", "--build", build_dir, "--parallel", str(jobs)]):
        started = time.monotonic()
        r = subprocess.run(cmd, cwd=source, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            print(r.stdout[-6000:])
            fail("web build step failed: " + " ".join(cmd))
        print("web: %s took %.1f s" % (cmd[1] if cmd[1] == "--build" else "configure", time.monotonic() - started))


def report_sizes(build_dir):
    raw = packed = 0
    for name in PAGE_FILES:
        data = open(os.path.join(build_dir, name), "rb").read()
        z = len(gzip.compress(data, 9))
        raw += len(data)
        packed += z
        print("web: %-13s %10d bytes, %10d gzip-compressed" % (name, len(data), z))
    print("web: download %.2f MiB, %.2f MiB gzip-compressed" % (raw / 2**20, packed / 2**20))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# --- the browser over its debugging pipe ---------------------------------

class Browser:
    """Chromium with --remote-debugging-pipe: commands on fd 3, answers on fd 4,
    each message JSON ended by a NUL byte."""

    def __init__(self, chromium, profile):
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--remote-debugging-pipe", "--user-data-dir=" + profile, "--no-first-run",
                 "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-default-apps", "--disable-extensions", "--mute-audio",
                 "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                 "--window-size=%d,%d" % SIZE]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # chromium refuses to run as root otherwise

        def wire_fds():
            # The pipe ends must sit at fds 3 and 4 in chromium. Python's own
            # descriptors are not inherited, so nothing else reaches it.
            a, b = os.dup(to_child_r), os.dup(from_child_w)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.proc = subprocess.Popen([chromium] + flags + ["about:blank"], preexec_fn=wire_fds, close_fds=False,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.monotonic() > deadline:
                return None
            ready, _, _ = select.select([self.from_child], [], [], max(0.0, min(0.2, deadline - time.monotonic())))
            if ready:
                chunk = os.read(self.from_child, 1 << 20)
                if not chunk:
                    fail("chromium closed its debugging pipe (exit status %s)" % self.proc.poll())
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_child, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            m = self._read_message(deadline)
            if m is None:
                fail("chromium did not answer " + method)
            if m.get("id") == self.next_id:
                if "error" in m:
                    fail("%s: %s" % (method, m["error"]))
                return m.get("result", {})
            self.events.append(m)

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            m = self._read_message(deadline)
            if m is None:
                return
            self.events.append(m)

    def open_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": SIZE[0], "height": SIZE[1], "deviceScaleFactor": 1, "mobile": False})
        self.call("Runtime.enable")
        self.call("Page.enable")

    def console_lines(self):
        """Console lines and page errors seen so far, in order (taken out of the event list)."""
        lines = []
        for m in self.events:
            if m.get("method") == "Runtime.consoleAPICalled":
                args = m["params"].get("args", [])
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif m.get("method") == "Runtime.exceptionThrown":
                d = m["params"]["exceptionDetails"]
                lines.append("EXCEPTION " + d.get("exception", {}).get("description", d.get("text", "")))
        self.events = []
        return lines

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in r:
            fail("page script failed: " + expression)
        return r["result"].get("value")


class Console:
    """Collects the page's console and waits for lines."""

    def __init__(self, browser, log_file):
        self.browser = browser
        self.lines = []
        self.log = open(log_file, "a")

    def take(self):
        for line in self.browser.console_lines():
            self.lines.append(line)
            self.log.write(line + "\n")
            self.log.flush()
            if line.startswith("EXCEPTION") or "Aborted(" in line:
                fail("the page stopped: " + line)

    def wait_for(self, pattern, timeout, start=0):
        deadline = time.monotonic() + timeout
        while True:
            self.take()
            for i in range(start, len(self.lines)):
                m = re.search(pattern, self.lines[i])
                if m:
                    return i, m
            if time.monotonic() > deadline:
                fail("no console line like %r within %d s; the page said:\n  %s"
                     % (pattern, timeout, "\n  ".join(self.lines[-30:])))
            self.browser.pump(0.2)


# --- the screenshot -------------------------------------------------------

def decode_png(data):
    """RGB(A) 8-bit non-interlaced PNG -> (width, height, channels, rows of bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("the screenshot is not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                fail("unexpected screenshot format")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, channels, rows


def is_sky(r, g, b):
    return b > 150 and b >= r + 12 and b >= g - 8          # light blue, clouds tinted blue


def is_ground(r, g, b):
    dirt = r > 90 and r > g + 15 and g > b + 10            # brown earth
    grass = g > 110 and g > r + 25 and g > b + 25           # the grass on top
    return dirt or grass


def band_share(image, y0, y1, x0, x1, test):
    w, h, ch, rows = image
    hits = total = 0
    for fy in range(20):
        y = int(h * (y0 + (y1 - y0) * fy / 19))
        for fx in range(40):
            x = int(w * (x0 + (x1 - x0) * fx / 39))
            p = rows[y][x * ch:x * ch + 3]
            hits += bool(test(p[0], p[1], p[2]))
            total += 1
    return hits / total


def check_picture(png, out_file):
    open(out_file, "wb").write(png)
    image = decode_png(png)
    if (image[0], image[1]) != SIZE:
        fail("screenshot is %dx%d, not %dx%d" % (image[0], image[1], *SIZE))
    sky = band_share(image, 0.15, 0.40, 0.25, 0.85, is_sky)
    ground = band_share(image, 0.74, 0.84, 0.25, 0.85, is_ground)
    sky_in_ground = band_share(image, 0.74, 0.84, 0.25, 0.85, is_sky)
    print("web: screenshot %s: sky band %.0f%% sky, ground band %.0f%% ground (%.0f%% sky)"
          % (out_file, 100 * sky, 100 * ground, 100 * sky_in_ground))
    if sky < 0.6:
        fail("the upper middle of the picture is not sky")
    if ground < 0.5 or sky_in_ground > 0.2:
        fail("the lower middle of the picture is not the course's ground")


# --- the checks -----------------------------------------------------------

def rates_after(console, start):
    pattern = re.compile(r"web: (\d+) logic steps and (\d+) frames drawn in ([\d.]+) s")
    found = []
    for line in console.lines[start:]:
        m = pattern.search(line)
        if m:
            found.append((int(m.group(1)), int(m.group(2)), float(m.group(3))))
    return found


def run_checks(chromium, url, out_dir):
    profile = tempfile.mkdtemp(prefix="ball-web-profile-")
    browser = Browser(chromium, profile)
    try:
        browser.open_page()
        console = Console(browser, os.path.join(out_dir, "console.log"))
        started = time.monotonic()
        browser.call("Page.navigate", {"url": url})
        _, m = console.wait_for(r"web: (\d+) preferences read", 60)
        if int(m.group(1)) != 0:
            fail("a fresh browser profile already had preferences")
        _, m = console.wait_for(r"web: first frame drawn (\d+) ms after the page began to load", 60)
        print("web: first frame drawn %s ms after the page began to load (%.1f s after navigating)"
              % (m.group(1), time.monotonic() - started))
        run_at, _ = console.wait_for(r"web: scene ball running", 60)

        # The first moments of the run: the ball on the course.
        browser.pump(2.5)
        shot = browser.call("Page.captureScreenshot", {"format": "png"})
        check_picture(base64.b64decode(shot["data"]), os.path.join(out_dir, "run.png"))

        # The logic keeps 60 steps a second of real time (reports every 2 s).
        deadline = time.monotonic() + 40
        while len(rates_after(console, run_at)) < 5 and time.monotonic() < deadline:
            browser.pump(0.5)
            console.take()
        rates = rates_after(console, run_at)[1:]  # the first window holds the scene's set-up
        if len(rates) < 4:
            fail("too few step reports from the running game: %r" % rates)
        # Over the whole time: a stall (the game drops time then, by design)
        # may cost one window a few steps, never the pace.
        per_second = [steps / seconds for steps, _, seconds in rates]
        overall = sum(r[0] for r in rates) / sum(r[2] for r in rates)
        drawn = sum(r[1] for r in rates) / sum(r[2] for r in rates)
        print("web: logic steps a second %s: %.1f over %.0f s; %.1f frames drawn a second"
              % (", ".join("%.1f" % r for r in per_second), overall, sum(r[2] for r in rates), drawn))
        if not 58.0 <= overall <= 61.0 or min(per_second) < 45.0:
            fail("the game did not keep 60 logic steps a second")

        # A preference the game wrote (the run's score) must survive a reload.
        console.wait_for(r"web: preferences stored in the browser", 90, run_at)
        stored = browser.evaluate("JSON.parse(Module.FS.readFile('/prefs/prefs.json', {encoding: 'utf8'}))")
        if not stored:
            fail("the preference file is empty after a save")
        print("web: %d preferences stored before the reload" % len(stored))
        before_reload = len(console.lines)
        browser.call("Page.reload", {"ignoreCache": True})
        _, m = console.wait_for(r"web: (\d+) preferences read", 60, before_reload)
        again = browser.evaluate("JSON.parse(Module.FS.readFile('/prefs/prefs.json', {encoding: 'utf8'}))")
        missing = sorted(k for k in stored if k not in again)
        print("web: after the reload the game read %s preferences" % m.group(1))
        if int(m.group(1)) < len(stored) or missing:
            fail("preferences lost in the reload: %s" % ", ".join(missing))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", required=True)
    ap.add_argument("--build", required=True, help="binary folder of the web build")
    ap.add_argument("--assets", default="", help="a natively baked asset folder to package")
    ap.add_argument("--out", required=True, help="folder for the screenshot and the console log")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--no-build", action="store_true", help="test the page already in --build")
    a = ap.parse_args()

    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    missing = [name for name, found in (("emscripten (em++)", shutil.which("em++")), ("chromium", chromium),
                                        ("node-acorn", os.path.isdir("/usr/share/nodejs/acorn"))) if not found]
    if missing:
        print("web test skipped: %s not installed (bash scripts/install-deps.sh web installs them)"
              % ", ".join(missing))
        return SKIP
    os.makedirs(a.out, exist_ok=True)
    open(os.path.join(a.out, "console.log"), "w").close()
    if not a.no_build:
        build(a.source, a.build, a.assets, a.jobs)
    report_sizes(a.build)
    server = serve(a.build)
    try:
        url = "http://127.0.0.1:%d/index.html?start=game&seed=1&log&size=%dx%d" % (server.server_port, *GAME)
        print("web: serving " + url, flush=True)
        run_checks(chromium, url, a.out)
    finally:
        server.shutdown()
    print("web: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
