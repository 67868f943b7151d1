#!/usr/bin/env python3
"""Measures the window runtime under a real X server (Xvfb):

  * process start to the first drawn frame (the game prints the CLOCK_MONOTONIC time of
    its first present when ZENTARO_EXIT_AFTER_FIRST_FRAME is set, then leaves). The X
    server runs with -noreset, as a desktop's does: otherwise it starts itself anew
    each time its last client leaves, and the next game's start waits for that;
  * the CPU an idle game costs over a minute (the main screen at rest: tutorial done,
    a summer date so no snow falls; only the game's own timers run);
  * the peak memory of that run (VmHWM) with SDL's software renderer;
  * the frame benchmark (bench/FrameBench.cpp): a full frame against an empty one.

    bench/measure_window.py [--exe build/release/zentaro] [--bench build/release/bench/zentaro_bench]
                            [--idle-seconds 60] [--runs 20]

Needs Xvfb (Debian package xvfb). Prints one line per figure.
"""
import argparse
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
SUMMER = "2026-06-01 12:00:00"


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
    return (int(fields[11]) + int(fields[12])) / tick  # utime + stime


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def prepare_save(exe, data_dir):
    with tempfile.NamedTemporaryFile("w", suffix=".zt", delete=False) as script:
        script.write(IDLE_STATE)
    subprocess.run([exe, "--headless", "--data-dir", data_dir, "--seed", "1", "--now", SUMMER, "--script", script.name],
                   check=True, stdout=subprocess.DEVNULL)
    os.unlink(script.name)


def first_frames(exe, env, data_dir, runs):
    times = []
    for _ in range(runs):
        start = time.monotonic_ns()
        out = subprocess.run([exe, "--data-dir", data_dir, "--now", SUMMER], env=dict(env, ZENTARO_EXIT_AFTER_FIRST_FRAME="1"),
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True, text=True).stdout
        line = [l for l in out.splitlines() if l.startswith("first-frame ")]
        if not line:
            raise RuntimeError("the game reported no first frame")
        times.append((int(line[0].split()[1]) - start) / 1e6)
    return times


def idle_run(exe, env, data_dir, seconds):
    game = subprocess.Popen([exe, "--data-dir", data_dir, "--now", SUMMER], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(5)  # the loading screen, the first frames, the sound device
        before, t0 = cpu_seconds(game.pid), time.monotonic()
        time.sleep(seconds)
        used, elapsed = cpu_seconds(game.pid) - before, time.monotonic() - t0
        peak = peak_kib(game.pid)
    finally:
        game.terminate()
        code = game.wait(timeout=20)
    return used / elapsed * 100.0, peak, code


def frame_bench(bench):
    out = subprocess.run([bench, "--benchmark_filter=Frame", "--benchmark_repetitions=10",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True, text=True).stdout
    medians = {b["run_name"]: b["real_time"] for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"}
    return medians


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=os.path.join(ROOT, "build/release/zentaro"))
    ap.add_argument("--bench", default=os.path.join(ROOT, "build/release/bench/zentaro_bench"))
    ap.add_argument("--idle-seconds", type=float, default=60)
    ap.add_argument("--runs", type=int, default=20)
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("measure_window: needs Xvfb (apt-get install -y xvfb)")

    data_dir = tempfile.mkdtemp(prefix="zentaro-measure-")
    xvfb, display = start_xvfb()
    try:
        prepare_save(args.exe, data_dir)
        env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        first_frames(args.exe, env, data_dir, 1)  # warm the file cache
        times = first_frames(args.exe, env, data_dir, args.runs)
        print("start to first frame: median %.1f ms, max %.1f ms over %d runs (target < 100 ms)"
              % (statistics.median(times), max(times), len(times)))
        cpu, peak, code = idle_run(args.exe, env, data_dir, args.idle_seconds)
        print("idle CPU: %.3f %% of a core over %.0f s (target < 0.5 %%)" % (cpu, args.idle_seconds))
        print("peak memory: %.1f MB with the software renderer (target < 60 MB)" % (peak / 1024.0))
        print("exit after SIGTERM: %d (0: saved and left)" % code)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data_dir, ignore_errors=True)
    if os.path.exists(args.bench):
        m = frame_bench(args.bench)
        empty = m.get("BM_EmptyFrame_median") or m.get("BM_EmptyFrame")
        full = m.get("BM_MainScreenFrame/foodCard:1_median") or m.get("BM_MainScreenFrame/foodCard:1")
        if empty and full:
            print("frame, main screen with the food card: %.0f us; empty frame: %.0f us; ratio %.1fx (targets < 2000 us, <= 8x)"
                  % (full / 1000, empty / 1000, full / empty))


if __name__ == "__main__":
    main()
