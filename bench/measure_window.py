#!/usr/bin/env python3
"""Measures the window runtime under a real X server (Xvfb), each figure against its
baseline in the same run (medians over --rounds rounds):

  * process start to the first drawn frame, against SDL on its own opening a window of
    the same size and presenting one frame (bench/SdlBaseline.cpp). The game prints the
    CLOCK_MONOTONIC time of its first present when ZENTARO_EXIT_AFTER_FIRST_FRAME is set,
    then leaves. The X server runs with -noreset, as a desktop's does;
  * the CPU an idle window costs (the main screen at rest: tutorial done, only the game's
    own timers run) in summer and in winter (falling snow), with its wakeups a second
    (context switches of all its threads), against SDL's own idle event loop. All idle
    windows of a round run side by side, each in its own process;
  * the peak memory of those runs (VmHWM) with SDL's software renderer;
  * the renderer's and the input's benchmarks (bench/FrameBench.cpp, bench/TapBench.cpp):
    each frame against an empty frame of the same size, a tap against the job's own logic.

    bench/measure_window.py [--exe build/release/zentaro] [--bench build/release/bench/zentaro_bench]
                            [--baseline build/release/bench/zentaro_sdl_baseline]
                            [--idle-seconds 60] [--rounds 5] [--starts 10]
                            [--compare NAME=EXE ...]

--compare also runs another build's idle windows (e.g. the tree before a change) side
by side with these in every round, so a change is measured against it on the same machine.

Needs Xvfb (Debian package xvfb). Prints one line per figure.
"""
import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

IDLE_STATE = """wait 3
click btnLangEn
wait 1.5
click close_Orsin
set tutorStart 5
set tutorFood 5
set tutorHype 5
set tutorLvlUp 5
set tutorQuests 5
set tutorMoney 5
set tutorSuit 5
set tutorEquip 5
set tutorMakeVideo 5
set pLevel 2
call save
"""
SEASONS = {"summer": "2026-06-01 12:00:00", "winter": "2026-12-20 12:00:00"}


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    return xvfb, ":" + number.decode().strip()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick  # utime + stime of all threads


def wakeups(pid):
    """Context switches of all the process's threads: each is the thread going to sleep
    or being woken."""
    total = 0
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that just ended
    return total


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def prepare_save(exe, data_dir, now):
    with tempfile.NamedTemporaryFile("w", suffix=".zt", delete=False) as script:
        script.write(IDLE_STATE)
    subprocess.run([exe, "--headless", "--data-dir", data_dir, "--seed", "1", "--now", now, "--script", script.name],
                   check=True, stdout=subprocess.DEVNULL)
    os.unlink(script.name)


def first_frame_ms(command, env):
    start = time.monotonic_ns()
    out = subprocess.run(command, env=dict(env, ZENTARO_EXIT_AFTER_FIRST_FRAME="1"), stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, check=True, text=True).stdout
    line = [l for l in out.splitlines() if l.startswith("first-frame ")]
    if not line:
        raise RuntimeError("%s reported no first frame" % command[0])
    return (int(line[0].split()[1]) - start) / 1e6


def idle_round(commands, env, seconds):
    """Starts every command at once, lets them settle, then measures each one's CPU and
    wakeups over the same `seconds`. Returns {name: (cpu %, wakeups a second, peak KiB)}."""
    procs = {name: subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
             for name, cmd in commands.items()}
    result = {}
    try:
        time.sleep(6)  # the loading screen, the first frames, the sound device
        before = {n: (cpu_seconds(p.pid), wakeups(p.pid)) for n, p in procs.items()}
        t0 = time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - t0
        for n, p in procs.items():
            cpu0, wake0 = before[n]
            result[n] = ((cpu_seconds(p.pid) - cpu0) / elapsed * 100.0, (wakeups(p.pid) - wake0) / elapsed,
                         peak_kib(p.pid))
    finally:
        for p in procs.values():
            p.terminate()
        for n, p in procs.items():
            code = p.wait(timeout=20)
            if code != 0 and n != "sdl":
                print("note: %s left with %d after SIGTERM (0: saved and left)" % (n, code))
    return result


def run_benchmarks(bench, rounds):
    out = subprocess.run([bench, "--benchmark_filter=Frame|Tap|PointerMove", "--benchmark_repetitions=%d" % rounds,
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True, text=True).stdout
    return {b["run_name"]: b["real_time"] for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"}


def report_benchmarks(m):
    def us(name):
        v = m.get(name)
        return None if v is None else v / 1000.0
    rows = [
        ("frame, popularity card open at 495 x 880, a figure changing every frame",
         "BM_PopularityShopFrame", "BM_EmptyFrame/width:495", "goals <= 3x empty, < 1000 us"),
        ("frame, the same drawn from nothing (a resize, a new scene)",
         "BM_RecomposeFrame", "BM_EmptyFrame/width:495", ""),
        ("frame, busy main screen in winter at 360 x 640 (snow, a hand, a rising delta)",
         "BM_BusyMainFrame", "BM_EmptyFrame/width:360", "goal <= 2x empty"),
        ("frame, main screen drawn whole at 360 x 640", "BM_MainScreenFrame/foodCard:0", "BM_EmptyFrame/width:360", ""),
        ("frame, main screen with the food card drawn whole at 360 x 640", "BM_MainScreenFrame/foodCard:1",
         "BM_EmptyFrame/width:360", ""),
    ]
    for label, name, base, goal in rows:
        a, b = us(name), us(base)
        if a is None or b is None:
            continue
        print("%s: %.1f us; empty frame %.1f us; %.2fx%s" % (label, a, b, a / b, ("  (" + goal + ")") if goal else ""))
    tap, job = us("BM_WindowTap"), us("BM_JobTap")
    if tap is not None and job is not None:
        print("tap as the window runs it (hit test on press and release, then the action): %.3f us; the job's own logic "
              "%.3f us; %.1fx  (goal < 1 us)" % (tap, job, tap / job))
    move = us("BM_PointerMove")
    if move is not None:
        print("pointer move (one hit test): %.3f us" % move)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=os.path.join(ROOT, "build/release/zentaro"))
    ap.add_argument("--bench", default=os.path.join(ROOT, "build/release/bench/zentaro_bench"))
    ap.add_argument("--baseline", default=os.path.join(ROOT, "build/release/bench/zentaro_sdl_baseline"))
    ap.add_argument("--idle-seconds", type=float, default=60)
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--starts", type=int, default=10, help="starts of each program per round")
    ap.add_argument("--skip-benchmarks", action="store_true")
    ap.add_argument("--compare", action="append", default=[], metavar="NAME=EXE",
                    help="also run this build's idle windows in every round")
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("measure_window: needs Xvfb (apt-get install -y xvfb)")
    for path in (args.exe, args.baseline):
        if not os.path.exists(path):
            sys.exit("measure_window: %s is missing (cmake --preset release && cmake --build --preset release)" % path)

    work = tempfile.mkdtemp(prefix="zentaro-measure-")
    xvfb, display = start_xvfb()
    try:
        saves = {}
        for season, now in SEASONS.items():
            saves[season] = os.path.join(work, season)
            prepare_save(args.exe, saves[season], now)
        env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        game = [args.exe, "--data-dir", saves["summer"], "--now", SEASONS["summer"]]
        first_frame_ms(game, env)  # warm the file cache
        first_frame_ms([args.baseline], env)
        starts = {"game": [], "sdl": []}
        for _ in range(args.rounds):
            for _ in range(args.starts):  # interleaved, so both see the same machine
                starts["game"].append(first_frame_ms(game, env))
                starts["sdl"].append(first_frame_ms([args.baseline], env))
        g, s = statistics.median(starts["game"]), statistics.median(starts["sdl"])
        print("start to first frame: median %.1f ms (max %.1f); SDL's own start %.1f ms; %.2fx  (goal <= 1.5x)"
              % (g, max(starts["game"]), s, g / s))

        others = dict(c.split("=", 1) for c in args.compare)
        builds = dict({"": args.exe}, **{name + " ": exe for name, exe in others.items()})
        rounds = {prefix + season: [] for prefix in builds for season in SEASONS}
        rounds["sdl"] = []
        for r in range(args.rounds):
            runs = {}
            for prefix, exe in builds.items():
                for season in SEASONS:
                    data = "%s-%s%d" % (saves[season], prefix.strip(), r)
                    shutil.copytree(saves[season], data)
                    runs[prefix + season] = [exe, "--data-dir", data, "--now", SEASONS[season]]
            runs["sdl"] = [args.baseline]
            for name, figures in idle_round(runs, env, args.idle_seconds).items():
                rounds[name].append(figures)
        med = {n: (statistics.median(f[0] for f in v), statistics.median(f[1] for f in v), max(f[2] for f in v))
               for n, v in rounds.items()}
        base_cpu, base_wake, _ = med["sdl"]
        for season, goal in (("summer", "< 0.1 %"), ("winter", "< 0.3 %")):
            cpu, wake, _ = med[season]
            print("idle CPU, %s: %.3f %% of a core, %.1f wakeups a second; idle SDL loop %.3f %%, %.1f wakeups a second  "
                  "(goal %s)" % (season, cpu, wake, base_cpu, base_wake, goal))
            for name in others:
                cpu, wake, _ = med[name + " " + season]
                print("  %s, %s: %.3f %% of a core, %.1f wakeups a second" % (name, season, cpu, wake))
        peak = max(med["summer"][2], med["winter"][2])
        print("peak memory: %.1f MB with the software renderer (goal < 45 MB)" % (peak / 1024.0))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    if not args.skip_benchmarks and os.path.exists(args.bench):
        report_benchmarks(run_benchmarks(args.bench, args.rounds))


if __name__ == "__main__":
    main()
