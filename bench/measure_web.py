#!/usr/bin/env python3
"""The browser build's figures: the files a player downloads (as served, gzip), the
time to the first frame, and the idle CPU of the tab's renderer process.

Usage: bench/measure_web.py [PAGE-DIR [TEST-PAGE-DIR]]
The sizes are those of the player's page (default build/web: scripts/web.sh --build); the
times are taken on the test page (default build/web-test: scripts/web.sh --build
--test-hook), whose console tells when the main screen is up. Runs a headless Chromium
as the browser test does; prints one line per figure."""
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
    """The pids of Chromium's renderer processes for pages."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                cmd = f.read()  # Chromium rewrites it as one line
        except OSError:
            continue
        # the page's renderers, not the browser's own user interface
        if b"chromium" in cmd and b"--type=renderer" in cmd and b"--top-chrome-webui" not in cmd:
            found.append(int(pid))
    return found


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def idle_cpu(seconds):
    pids = renderers()
    if not pids:
        raise SystemExit("no renderer process of Chromium found")
    before = {p: cpu_seconds(p) for p in pids}
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    used = sum(cpu_seconds(p) - before[p] for p in pids)
    return 100.0 * used / elapsed


# The main screen at rest, as bench/measure_window.py sets it: tutorial done, a summer
# date so no snow falls; only the game's own timers run.
IDLE_STATE = ["set tutor" + t + " 5" for t in
              ["Start", "Food", "Hype", "LvlUp", "Quests", "Money", "Suit", "Equip", "MakeVideo"]] + \
             ["set pLevel 2", "call save"]


def turns(browser, seconds):
    before = browser.execute_script("return Module.zentaroTurns;")
    cpu = idle_cpu(seconds)
    return cpu, (browser.execute_script("return Module.zentaroTurns;") - before) / seconds


def measure_idle(browser, seconds=30):
    web_test.wait_for("the main screen", lambda: web_test.main_screen(browser) and
                      web_test.visible(browser, "selectLanguage"))
    cpu, rate = turns(browser, 10)
    print(f"cpu, language card (a bobbing hand), no sound yet: {cpu:.2f} % of a core, {rate:.1f} turns/s")
    web_test.tap(browser, "btnLangEn", "mouse")
    for line in IDLE_STATE:
        web_test.console(browser, line)
    browser.refresh()  # the game starts again from that save, as a player comes back
    web_test.wait_for("the main screen", lambda: browser.execute_script(
        "return typeof Module.firstFrameAt === 'number';") and web_test.main_screen(browser))
    time.sleep(3)
    cpu, rate = turns(browser, seconds)
    print(f"idle cpu, main screen at rest, no sound yet: {cpu:.2f} % of a core over {seconds} s, {rate:.1f} turns/s")
    web_test.tap(browser, "statsMoney", "mouse")  # a tap on a plain label lets the page start its sound
    time.sleep(3)
    sound = browser.execute_script("return Module.SDL2 && Module.SDL2.audioContext.state;")
    cpu, rate = turns(browser, seconds)
    print(f"idle cpu, main screen at rest, sound {sound} (the music plays): {cpu:.2f} % of a core over {seconds} s, "
          f"{rate:.1f} turns/s")
    web_test.tap(browser, "musicButton", "mouse")  # the music off
    time.sleep(3)
    sound = browser.execute_script("return Module.SDL2 && Module.SDL2.audioContext.state;")
    cpu, rate = turns(browser, seconds)
    print(f"idle cpu, main screen at rest, music off, sound device {sound}: {cpu:.2f} % of a core over {seconds} s, "
          f"{rate:.1f} turns/s")


def main():
    sizes(sys.argv[1] if len(sys.argv) > 1 else "build/web")
    server, address = web_test.start_server(sys.argv[2] if len(sys.argv) > 2 else "build/web-test")
    firsts, after_load = [], []
    try:
        for run in range(5):
            browser = web_test.start_browser(tempfile.mkdtemp(prefix="zentaro-web-bench-"))
            try:
                browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                        {"width": 360, "height": 640, "deviceScaleFactor": 1, "mobile": False})
                browser.get(address + "?now=2026-06-01%2012:00:00")
                first = web_test.wait_for("the first frame", lambda: browser.execute_script(
                    "return Module.firstFrameAt;"))
                load = browser.execute_script(
                    "var t = performance.getEntriesByType('navigation')[0]; return t.loadEventEnd;")
                firsts.append(first)
                after_load.append(first - load)
                if run == 0:
                    measure_idle(browser)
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
