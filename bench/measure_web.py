#!/usr/bin/env python3
"""The browser build's figures: the files a player downloads (as served, gzip), the
time to the first frame, and the idle CPU of the tab's renderer process.

Usage: bench/measure_web.py [PAGE-DIR]   (default build/web-test: scripts/web.sh --build --test-hook)
Runs a headless Chromium as the browser test does; prints one line per figure."""
import gzip
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import web_test  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def sizes(page_dir):
    total_plain = total_zipped = 0
    for name in ["zentaro.html", "zentaro.js", "zentaro.wasm", "zentaro.data"]:
        with open(os.path.join(page_dir, name), "rb") as f:
            plain = f.read()
        zipped = len(gzip.compress(plain, 9))
        total_plain += len(plain)
        total_zipped += zipped
        print(f"size {name}: {len(plain) / 1e6:.2f} MB, {zipped / 1e6:.2f} MB gzip")
    print(f"size total: {total_plain / 1e6:.2f} MB, {total_zipped / 1e6:.2f} MB gzip (budget 6 MB)")


def renderers():
    """The pids of Chromium's renderer processes."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                cmd = f.read().split(b"\0")
        except OSError:
            continue
        if cmd and b"chrom" in cmd[0] and b"--type=renderer" in cmd:
            found.append(int(pid))
    return found


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def idle_cpu(seconds):
    pids = renderers()
    before = {p: cpu_seconds(p) for p in pids}
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    used = sum(cpu_seconds(p) - before[p] for p in pids)
    return 100.0 * used / elapsed


def main():
    page_dir = sys.argv[1] if len(sys.argv) > 1 else "build/web-test"
    sizes(page_dir)
    server, address = web_test.start_server(page_dir)
    firsts, after_load = [], []
    try:
        for run in range(5):
            browser = web_test.start_browser(tempfile.mkdtemp(prefix="zentaro-web-bench-"))
            try:
                browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                        {"width": 360, "height": 640, "deviceScaleFactor": 1, "mobile": False})
                browser.get(address + "?now=2026-06-15%2012:00:00&lang=en")
                first = web_test.wait_for("the first frame", lambda: browser.execute_script(
                    "return Module.firstFrameAt;"))
                load = browser.execute_script(
                    "var t = performance.getEntriesByType('navigation')[0]; return t.loadEventEnd;")
                firsts.append(first)
                after_load.append(first - load)
                if run == 0:
                    web_test.wait_for("the main screen", lambda: web_test.main_screen(browser))
                    time.sleep(3)
                    print(f"idle cpu, language card, no sound yet: {idle_cpu(20):.2f} % of a core (renderer)")
                    web_test.tap(browser, "btnLangEn", "mouse")
                    time.sleep(3)
                    print(f"idle cpu, main screen, sound on: {idle_cpu(20):.2f} % of a core (renderer)")
            finally:
                browser.quit()
    finally:
        server.terminate()
        server.wait()
    print(f"first frame: median {statistics.median(firsts):.0f} ms after navigation start, "
          f"{statistics.median(after_load):.0f} ms after the load event (runs: "
          + ", ".join(f"{f:.0f}" for f in firsts) + ")")


if __name__ == "__main__":
    main()
