#!/usr/bin/env python3
"""The game in a real headless Chromium: the served page reaches the main screen, a
player picks the language with the mouse, opens the jobs card and taps a job with a
finger (real pointer events), the money grows, a reload keeps it, and the page draws
the screen as the desktop draws it.

Usage: web_test.py PAGE-DIR DESKTOP-ZENTARO
PAGE-DIR is a test build of the page (scripts/web.sh --build --test-hook); the desktop
binary draws the reference pictures through its console's `screenshot`."""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops, ImageStat
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

HERE = os.path.dirname(os.path.abspath(__file__))
NOW = "2026-06-15 12:00:00"  # a summer day: no snow falling
SEED = "7"
# Mean difference per channel (0-255) between the page's picture and the desktop's
# drawing of the same screen. Text is rasterised by the same font engine, so only
# edges differ; another screen differs by far more (checked below).
SAME_SCREEN = 4.0
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def wait_for(what, probe, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def start_server(page_dir):
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "..", "scripts", "web-serve.py"),
                               "--port", "0", page_dir], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline().strip()
    return server, line.rsplit(" ", 1)[-1]


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for arg in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                "--window-size=450,800", "--force-device-scale-factor=1"]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver), options=options)


def console(browser, line):
    text = browser.execute_script(
        "return Module.ccall ? Module.ccall('zentaro_console', 'string', ['string'], [arguments[0]]) : null;", line)
    return json.loads(text) if text else None


def field(browser, name):
    return console(browser, "field " + name)["value"]


def visible(browser, widget):
    answer = console(browser, "get " + widget)
    return bool(answer and answer.get("visible"))


def main_screen(browser):
    return (console(browser, "scene") or {}).get("scene") == "main"


def tap(browser, widget, pointer):
    """A press and release at the widget's centre, as the chosen pointer."""
    rect = json.loads(browser.execute_script(
        "return Module.ccall('zentaro_widget_rect', 'string', ['string'], [arguments[0]]);", widget))
    assert rect, "no widget " + widget
    box = browser.execute_script("var r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width];")
    scale = box[2] / 360.0
    x = int(box[0] + (rect[0] + rect[2] / 2) * scale)
    y = int(box[1] + (rect[1] + rect[3] / 2) * scale)
    kind = interaction.POINTER_TOUCH if pointer == "touch" else interaction.POINTER_MOUSE
    actions = ActionBuilder(browser, mouse=PointerInput(kind, pointer))
    actions.pointer_action.move_to_location(x, y).pointer_down().pause(0.05).pointer_up()
    actions.perform()


def canvas_picture(browser, path):
    data = browser.execute_script("return Module.canvas.toDataURL('image/png').split(',')[1];")
    with open(path, "wb") as f:
        f.write(base64.b64decode(data))
    picture = Image.open(path).convert("RGB")
    w, h = picture.size
    check(abs(w * 640 - h * 360) <= 640, f"the canvas has the phone's portrait shape: {w} x {h}")
    return picture.resize((360, 640), Image.LANCZOS)


def desktop_pictures(desktop, work):
    """The desktop's drawing of the main screen before and after opening the jobs card."""
    before, after = os.path.join(work, "desktop-main.png"), os.path.join(work, "desktop-jobs.png")
    script = "\n".join(["wait 2", "click btnLangEn", "wait 1", "screenshot " + before, "click open_ShopMoney",
                        "click Money1", "wait 3", "screenshot " + after, ""])
    env = dict(os.environ, ZENTARO_SCREENSHOT_SCALE="1")
    subprocess.run([desktop, "--headless", "--memory-store", "--seed", SEED, "--now", NOW], input=script, text=True,
                   env=env, check=True, stdout=subprocess.DEVNULL)
    return [Image.open(p).convert("RGB") for p in (before, after)]


def difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3.0


def run(page_dir, desktop):
    work = tempfile.mkdtemp(prefix="zentaro-web-test-")
    server, address = start_server(page_dir)
    browser = start_browser(os.path.join(work, "profile"))
    try:
        # a phone-sized page of 360 x 640 points, as the desktop's pictures, with a phone's
        # two pixels a point: the picture must fill the canvas whatever its pixel size
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": False})
        browser.get(address + "?now=" + NOW.replace(" ", "%20") + "&seed=" + SEED)
        wait_for("the first frame", lambda: browser.execute_script("return typeof Module.firstFrameAt === 'number';"))
        wait_for("the main screen", lambda: main_screen(browser) and visible(browser, "selectLanguage"))
        check(not browser.find_elements("css selector", "#loading"), "the progress bar is gone")

        tap(browser, "btnLangEn", "mouse")
        wait_for("the language panel to close", lambda: not visible(browser, "selectLanguage"), 5)
        check(field(browser, "sel") == "en", "the mouse picked English")
        sound = wait_for("the sound device", lambda: browser.execute_script(
            "var s = Module.SDL2; return s && s.audioContext && s.audioContext.state === 'running';"), 5)
        check(sound, "the first tap starts the sound")
        money = field(browser, "pMoney")
        tap(browser, "open_ShopMoney", "mouse")
        wait_for("the jobs card", lambda: visible(browser, "Money1"), 5)
        tap(browser, "Money1", "touch")
        earned = wait_for("the job's pay", lambda: field(browser, "pMoney") > money and field(browser, "pMoney"), 5)
        check(earned > money, f"a finger's tap on the first job pays: {money} -> {earned}")
        label = console(browser, "get statsMoney")["text"]
        check(label == str(earned), f"the money label shows it: {label}")

        time.sleep(3.0)  # the card's opening and the floating pay have settled
        page = canvas_picture(browser, os.path.join(work, "page-jobs.png"))
        main, jobs = desktop_pictures(desktop, work)
        same, other = difference(page, jobs), difference(page, main)
        print(f"     picture difference: {same:.2f} against the desktop's jobs card, {other:.2f} against its main screen")
        check(same < SAME_SCREEN, "the page draws the jobs card as the desktop does")
        check(other > 2 * SAME_SCREEN, "the comparison tells another screen apart")

        browser.refresh()
        wait_for("the first frame after the reload",
                 lambda: browser.execute_script("return typeof Module.firstFrameAt === 'number';"))
        wait_for("the main screen after the reload", lambda: main_screen(browser))
        kept = field(browser, "pMoney")
        check(kept == earned, f"the reload keeps the money: {kept}")
        check(field(browser, "sel") == "en", "the reload keeps the language")

        # another tab in front hides the page: the game saves then (and again as it comes back)
        writes = browser.execute_script("return Module.zentaroStorage.writes;")
        page = browser.current_window_handle
        browser.switch_to.new_window("tab")
        time.sleep(0.5)
        browser.close()
        browser.switch_to.window(page)
        check(browser.execute_script("return Module.zentaroStorage.writes;") >= writes + 2,
              "hiding the page and showing it again saves")

        # a full storage: told to the player, and the save before it is kept
        saved = browser.execute_script("return localStorage.getItem('zentaro-save');")
        tap(browser, "open_ShopMoney", "mouse")
        wait_for("the jobs card", lambda: visible(browser, "Money1"), 5)
        tap(browser, "Money1", "mouse")
        wait_for("the second pay", lambda: field(browser, "pMoney") > earned, 5)
        browser.execute_script("""
            window.keptSetItem = Storage.prototype.setItem;
            Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
            dispatchEvent(new PageTransitionEvent('pagehide'));""")
        notice = browser.find_element("id", "notice")
        check(notice.is_displayed() and "full" in notice.text, f"the player is told the storage is full: {notice.text}")
        check(browser.execute_script("return localStorage.getItem('zentaro-save');") == saved,
              "the save before it is untouched")
        browser.execute_script("Storage.prototype.setItem = window.keptSetItem;")
        browser.refresh()
        wait_for("the first frame after the second reload",
                 lambda: browser.execute_script("return typeof Module.firstFrameAt === 'number';"))
        wait_for("the main screen after the second reload", lambda: main_screen(browser))
        check(field(browser, "pMoney") == earned, "the game goes on from the save before the full storage")
        errors = [e["message"] for e in browser.get_log("browser") if e["level"] == "SEVERE"]
        check(not errors, "no script errors" + ("" if not errors else ": " + "; ".join(errors)))
    finally:
        browser.quit()
        server.terminate()
        server.wait()
    if failures or os.environ.get("ZENTARO_WEB_KEEP"):
        print(f"web test: {len(failures)} failed; pictures in {work}")
        return 1 if failures else 0
    shutil.rmtree(work, ignore_errors=True)
    print("web test: passed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run(sys.argv[1], sys.argv[2]))
