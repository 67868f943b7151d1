#!/usr/bin/env python3
"""Measures the window runtime under a real X server (Xvfb), each figure against its
baseline in the same run (medians over --rounds rounds):

  * process start to the first drawn frame, against SDL on its own opening a window of
    the same size and presenting one frame (bench/SdlBaseline.cpp). The game prints the
    CLOCK_MONOTONIC time of its first present when ZENTARO_EXIT_AFTER_FIRST_FRAME is set,
    then leaves. The X server runs with -noreset, as a desktop's does;
  * the CPU an idle window costs (the main screen at rest: tutorial done, only the game's
    own timers run) in summer and in winter (falling snow), with its wakeups a second
    (context switches of all its threads), against SDL's own idle event loop; thread by
    thread (the event loop, SDL's sound thread), in nanoseconds (schedstat), with what
    one wakeup costs; beside it SDL's loop with a thread that only wakes every 46 ms,
    the machine's own cost of a wakeup. Each on two SDL sound drivers: dummy (it opens
    one device only) and disk writing to /dev/null (it opens several, as a desktop's
    sound server does). All idle windows of a round run side by side, each in its own
    process;
  * the peak memory of those runs (VmHWM) with SDL's software renderer;
  * the renderer's and the input's benchmarks (bench/FrameBench.cpp, bench/TapBench.cpp):
    each frame against an empty frame of the same size, a tap against the job's own logic.

    bench/measure_window.py [--exe build/release/zentaro] [--bench build/release/bench/zentaro_bench]
                            [--baseline build/release/bench/zentaro_sdl_baseline]
                            [--idle-seconds 60] [--rounds 5] [--starts 10]
                            [--compare NAME=EXE ...] [--audio-drivers dummy,disk]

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
WAKE_MS = 46  # SDL's audio thread with a 2048-frame buffer at 44.1 kHz sleeps this long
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


def thread_times(pid):
    """{thread id: (group, CPU nanoseconds, context switches)} of every thread of the
    process. The CPU time is the scheduler's own count in nanoseconds (schedstat), not
    clock ticks; a context switch is the thread going to sleep or being woken. Groups:
    "main" (the event loop), "audio" (SDL's sound thread), "other"."""
    threads = {}
    for task in glob.glob("/proc/%d/task/*" % pid):
        try:
            with open(task + "/comm") as f:
                name = f.read().strip()
            with open(task + "/schedstat") as f:
                ns = int(f.read().split()[0])
            switches = 0
            with open(task + "/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        switches += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            continue  # a thread that just ended
        tid = int(os.path.basename(task))
        group = "main" if tid == pid else "audio" if name.startswith("SDLAudio") else "other"
        threads[tid] = (group, ns, switches)
    return threads


GROUPS = ("main", "audio", "other")


def idle_figures(before, after, elapsed):
    """{group: (cpu %, wakeups a second)} and "all", over the threads alive at the end
    (a thread born in between counts from nothing). A thread that ended in between is
    reported, not guessed."""
    fig = {g: [0.0, 0.0] for g in GROUPS + ("all",)}
    for tid, (group, ns, switches) in after.items():
        _, ns0, sw0 = before.get(tid, (group, 0, 0))
        for g in (group, "all"):
            fig[g][0] += (ns - ns0) / 1e9 / elapsed * 100.0
            fig[g][1] += (switches - sw0) / elapsed
    lost = [tid for tid in before if tid not in after]
    if lost:
        print("note: %d thread(s) ended during the idle run; their CPU is not counted" % len(lost))
    return {g: tuple(v) for g, v in fig.items()}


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
    """Starts every command (name: (command, extra environment)) at once, lets them settle, then measures each one's CPU and
    wakeups over the same `seconds`, thread by thread. Returns {name: (figures, peak KiB)}
    with the figures of idle_figures."""
    procs = {name: subprocess.Popen(cmd, env=dict(env, **extra), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
             for name, (cmd, extra) in commands.items()}
    result = {}
    try:
        time.sleep(12)  # the loading screen, the first frames, the sound devices (a probe of the effects' closes)
        before = {n: thread_times(p.pid) for n, p in procs.items()}
        t0 = time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - t0
        after = {n: thread_times(p.pid) for n, p in procs.items()}
        for n, p in procs.items():
            result[n] = (idle_figures(before[n], after[n], elapsed), peak_kib(p.pid))
    finally:
        for p in procs.values():
            p.terminate()
        for n, p in procs.items():
            code = p.wait(timeout=20)
            if code != 0 and n not in ("sdl", "wake"):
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
    ap.add_argument("--audio-drivers", default="dummy,disk",
                    help="SDL sound drivers the idle windows run on, side by side: dummy opens one device only; "
                         "disk (to /dev/null) opens several, as a desktop's sound server does")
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
        env.pop("SDL_DISKAUDIOFILE", None)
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
        drivers = args.audio_drivers.split(",")
        AUDIO = {"dummy": {"SDL_AUDIODRIVER": "dummy"},
                 "disk": {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}}
        rounds = {prefix + season + "/" + d: [] for prefix in builds for season in SEASONS for d in drivers}
        rounds["sdl"] = []
        rounds["wake"] = []
        for r in range(args.rounds):
            runs = {}
            for prefix, exe in builds.items():
                for season in SEASONS:
                    for d in drivers:
                        data = "%s-%s%s%d" % (saves[season], prefix.strip(), d, r)
                        shutil.copytree(saves[season], data)
                        runs[prefix + season + "/" + d] = ([exe, "--data-dir", data, "--now", SEASONS[season]], AUDIO[d])
            runs["sdl"] = ([args.baseline], {})
            runs["wake"] = ([args.baseline, "--wake-every", str(WAKE_MS)], {})
            for name, figures in idle_round(runs, env, args.idle_seconds).items():
                rounds[name].append(figures)
        def median_of(runs):
            return {g: tuple(statistics.median(r[0][g][k] for r in runs) for k in (0, 1)) for g in GROUPS + ("all",)}
        med = {n: median_of(v) for n, v in rounds.items()}
        peaks = {n: max(r[1] for r in v) for n, v in rounds.items()}

        def threads(fig):
            # a thread's share of the idle CPU and what one wakeup of it costs
            parts = []
            for g in ("main", "audio"):
                cpu, wake = fig[g]
                per = ("%.0f us a wakeup" % (cpu / 100.0 * 1e6 / wake)) if wake > 0 else "no wakeups"
                parts.append("%s %.3f %%, %.1f/s, %s" % (g, cpu, wake, per))
            return "; ".join(parts)

        base_cpu, base_wake = med["sdl"]["all"]
        floor_cpu, floor_wake = med["wake"]["all"]
        print("idle SDL loop: %.4f %% of a core, %.1f wakeups a second; with a thread that only sleeps %d ms and "
              "wakes: %.4f %%, %.1f wakeups a second (%.0f us a wakeup: this machine's own cost of a wakeup)"
              % (base_cpu, base_wake, WAKE_MS, floor_cpu, floor_wake,
                 (floor_cpu - base_cpu) / 100.0 * 1e6 / max(floor_wake - base_wake, 1e-9)))
        for season, goal in (("summer", "< 0.1 %"), ("winter", "< 0.3 %")):
            for d in drivers:
                for prefix in builds:
                    fig = med[prefix + season + "/" + d]
                    cpu, wake = fig["all"]
                    print("%sidle CPU, %s, %s sound driver: %.4f %% of a core, %.1f wakeups a second (%s); idle SDL loop "
                          "%.4f %%  (goal %s)" % (("  " + prefix.strip() + ", ") if prefix else "", season, d, cpu, wake,
                                                  threads(fig), base_cpu, goal))
        peak = max(v for n, v in peaks.items() if n not in ("sdl", "wake") and not n.startswith(tuple(others)))
        print("peak memory: %.1f MB with the software renderer (goal < 45 MB)" % (peak / 1024.0))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    if not args.skip_benchmarks and os.path.exists(args.bench):
        report_benchmarks(run_benchmarks(args.bench, args.rounds))


if __name__ == "__main__":
    main()
