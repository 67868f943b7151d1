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
    thread (the event loop, SDL's sound threads, the rest), in nanoseconds (schedstat),
    with what one wakeup costs; beside it SDL's loop with a thread that only wakes every
    46 ms, the machine's own cost of a wakeup. Each in four sound cases (AUDIO below):
    no sound device at all (as under Xvfb with no sound server), SDL's dummy driver (one
    device, heard nowhere), the dummy driver taken for a driver with one device that a
    player hears, and the disk driver writing to /dev/null (several devices, as a
    desktop's sound server opens). All idle windows of a round run side by side, each in
    its own process;
  * the peak memory of those runs (VmHWM) with SDL's software renderer;
  * the benchmarks of bench/ (FrameBench, TapBench, StoreBench): each frame against an
    empty frame of the same size, a tap against the job's own logic, the restore at start
    against reading the rows and parsing the record; the busy main screen's frame also
    in blocks taken in turns with empty frames, which meet the machine at the same speed;
  * at the end, the issue's table: every figure of each build against its baseline.

    bench/measure_window.py [--exe build/release/zentaro] [--bench build/release/bench/zentaro_bench]
                            [--baseline build/release/bench/zentaro_sdl_baseline]
                            [--idle-seconds 60] [--rounds 5] [--starts 10]
                            [--compare NAME=EXE ...] [--audio-drivers none,dummy,heard,disk]

--compare also runs another build's windows (e.g. the tree before a change) side by side
with these in every round, its starts interleaved with these, and its benchmarks
(EXE's folder/bench/zentaro_bench, when there) in turn with these, so a change is
measured against it on the same machine. Figures are medians of --rounds rounds.

Needs Xvfb (Debian package xvfb). Prints one line per figure, then the table.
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
GOALS = {"summer": "< 0.1 %", "winter": "< 0.3 %"}
# The sound cases an idle window runs in: what each sets in its environment.
AUDIO = {
    # no driver of that name: SDL opens no sound device, the game plays silently
    "none": {"SDL_AUDIODRIVER": "none"},
    # one device that sounds nowhere
    "dummy": {"SDL_AUDIODRIVER": "dummy"},
    # the same taken by the game for a driver with one device that a player hears (a
    # build that does not know the setting runs as on "dummy")
    "heard": {"SDL_AUDIODRIVER": "dummy", "ZENTARO_AUDIO_HEARD": "1"},
    # several devices, as a desktop's sound server (pulse, pipewire, alsa) opens
    "disk": {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"},
}
AUDIO_LABEL = {"none": "no sound device", "dummy": "dummy driver (one device, heard nowhere)",
               "heard": "one device a player hears (dummy taken for it)",
               "disk": "several devices (disk driver)"}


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


BENCH_FILTER = "Frame|Tap|PointerMove|RestoreAtStart"


def bench_once(bench):
    """{benchmark: microseconds} of one run of every benchmark the figures need; the
    restore at start (its own 5 repetitions) gives its median and its baseline's."""
    out = subprocess.run([bench, "--benchmark_filter=" + BENCH_FILTER, "--benchmark_format=json"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True, text=True).stdout
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    m = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            continue
        name = b["run_name"]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") != "median":
                continue
            if name.startswith("BM_RestoreAtStart"):
                m["restore"] = b["restore_at_start_us"]
                m["restore baseline"] = b["baseline_us"]
                continue
        m[name] = b["real_time"] * scale[b.get("time_unit", "ns")]
        for counter in ("busy_us", "empty_us"):  # frames taken in turns: their own counters
            if counter in b:
                m[name + ":" + counter] = b[counter]
    return m


def run_benchmarks(benches, rounds):
    """{build: {benchmark: median microseconds}}, the builds' runs taken in turn round by
    round so they meet the same machine."""
    runs = {name: [] for name in benches}
    for _ in range(rounds):
        for name, bench in benches.items():
            runs[name].append(bench_once(bench))
    med = {}
    for name, rs in runs.items():
        keys = set().union(*rs) if rs else set()
        med[name] = {k: statistics.median(r[k] for r in rs if k in r) for k in keys}
    return med


FRAME_ROWS = [
    ("frame, popularity card open at 495 x 880, a figure changing every frame",
     "BM_PopularityShopFrame", "BM_EmptyFrame/width:495", "goals <= 3x empty, < 1000 us"),
    ("frame, the same drawn from nothing (a resize, a new scene)",
     "BM_RecomposeFrame", "BM_EmptyFrame/width:495", ""),
    ("frame, busy main screen in winter at 360 x 640 (snow, a hand, a rising delta)",
     "BM_BusyMainFrame", "BM_EmptyFrame/width:360", "goal <= 2x empty"),
    ("frame, busy main screen in winter at 360 x 640, in turns with an empty frame",
     "BM_BusyOverEmptyFrame:busy_us", "BM_BusyOverEmptyFrame:empty_us", "goal <= 2x empty"),
    ("frame, main screen drawn whole at 360 x 640", "BM_MainScreenFrame/foodCard:0", "BM_EmptyFrame/width:360", ""),
    ("frame, main screen with the food card drawn whole at 360 x 640", "BM_MainScreenFrame/foodCard:1",
     "BM_EmptyFrame/width:360", ""),
]
# a build before the tap's two cases has one tap benchmark
TAP_ROWS = [("mouse click: released where pressed", ("BM_WindowTap/moved:0", "BM_WindowTap")),
            ("finger tap: released a pixel away", ("BM_WindowTap/moved:1",))]


def tap_figure(m, names):
    for n in names:
        if n in m:
            return m[n]
    return None


def report_benchmarks(med):
    for build, m in med.items():
        who = ("  " + build + ": ") if build else ""
        for label, name, base, goal in FRAME_ROWS:
            a, b = m.get(name), m.get(base)
            if a is None or b is None:
                continue
            print("%s%s: %.1f us; empty frame %.1f us; %.2fx%s" % (who, label, a, b, a / b,
                                                                    ("  (" + goal + ")") if goal else ""))
        job = m.get("BM_JobTap")
        for label, names in TAP_ROWS:
            tap = tap_figure(m, names)
            if tap is not None and job is not None:
                print("%stap as the window runs it (hit test on press and release, then the action), %s: %.3f us; "
                      "the job's own logic %.3f us; %.1fx  (goal < 1 us)" % (who, label, tap, job, tap / job))
        if "BM_PointerMove" in m:
            print("%spointer move (one hit test): %.3f us" % (who, m["BM_PointerMove"]))
        if "restore" in m:
            print("%srestore at start (the store opened, then onRestore): %.1f us; reading the rows and parsing the "
                  "record %.1f us; %.2fx  (goal < 200 us)" % (who, m["restore"], m["restore baseline"],
                                                           m["restore"] / m["restore baseline"]))


def threads(fig):
    """Each thread group's share of the idle CPU and what one wakeup of it costs."""
    parts = []
    for g in GROUPS:
        cpu, wake = fig[g]
        if g == "other" and cpu == 0 and wake == 0:
            continue
        per = ("%.0f us a wakeup" % (cpu / 100.0 * 1e6 / wake)) if wake > 0 else "no wakeups"
        parts.append("%s %.4f %%, %.1f/s, %s" % (g, cpu, wake, per))
    return "; ".join(parts)


def print_table(builds, drivers, idle, base_cpu, floor_cpu, starts, peaks, bench):
    """The issue's table: every figure of each build against its baseline in this run."""
    names = [b.strip() or "this build" for b in builds]
    print()
    print("| Figure | " + " | ".join(names) + " | Baseline in the same run | Goal |")
    print("|---" * (len(names) + 3) + "|")
    for season in ("winter", "summer"):
        for d in drivers:
            cells = []
            for prefix in builds:
                cpu, wake = idle[prefix + season + "/" + d]["all"]
                cells.append("%.4f %%, %.1f wakeups/s" % (cpu, wake))
            print("| Idle window CPU, %s, %s, %g s under Xvfb | %s | idle SDL loop %.4f %% (with a thread waking "
                  "every %d ms %.4f %%) | %s |" % (season, AUDIO_LABEL[d], IDLE_SECONDS[0], " | ".join(cells),
                                                   base_cpu, WAKE_MS, floor_cpu, GOALS[season]))

    def row(label, figure, baseline, goal):
        cells, bases = [], []
        for prefix in builds:
            m = bench.get(prefix.strip())
            v = figure(m) if m else None
            b = baseline(m) if m else None
            cells.append("-" if v is None else "%.3f us" % v if v < 10 else "%.1f us" % v)
            if v is not None and b:
                cells[-1] += " (%.2fx)" % (v / b)
            bases.append("-" if b is None else "%.3f" % b if b < 10 else "%.1f" % b)
        if all(c == "-" for c in cells):
            return  # not measured (--skip-benchmarks, or no build has it)
        print("| %s | %s | %s | %s |" % (label, " | ".join(cells), " / ".join(bases), goal))

    for label, names in TAP_ROWS:
        row("A tap as the window runs it, " + label, lambda m, n=names: tap_figure(m, n),
            lambda m: m.get("BM_JobTap"), "< 1 us (against the job's own logic, us)")
    row("Frame with the popularity shop at 495 x 880", lambda m: m.get("BM_PopularityShopFrame"),
        lambda m: m.get("BM_EmptyFrame/width:495"), "<= 3x empty, < 1 ms (against an empty frame, us)")
    row("Frame of the busy main screen, 360 x 640", lambda m: m.get("BM_BusyMainFrame"),
        lambda m: m.get("BM_EmptyFrame/width:360"), "<= 2x empty (against an empty frame, us)")
    row("Frame of the busy main screen, 360 x 640, in turns with an empty frame",
        lambda m: m.get("BM_BusyOverEmptyFrame:busy_us"), lambda m: m.get("BM_BusyOverEmptyFrame:empty_us"),
        "<= 2x empty (blocks of each in turn, us)")
    row("Restore at start", lambda m: m.get("restore"), lambda m: m.get("restore baseline"),
        "< 200 us (against reading the rows and parsing the record, us)")
    cells = ["%.1f ms (%.2fx)" % (starts[p], starts[p] / starts["sdl"]) for p in builds]
    print("| Start to first frame | %s | SDL's own start %.1f ms | <= 1.5x |" % (" | ".join(cells), starts["sdl"]))
    cells = ["%.1f MB" % (peaks[p] / 1024.0) for p in builds]
    print("| Peak memory of the window | %s | | < 45 MB |" % " | ".join(cells))


IDLE_SECONDS = [60.0]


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
                    help="also run this build's windows and benchmarks in every round")
    ap.add_argument("--audio-drivers", default="none,dummy,heard,disk",
                    help="sound cases the idle windows run in, side by side: " +
                         "; ".join("%s: %s" % (k, v) for k, v in AUDIO_LABEL.items()))
    args = ap.parse_args()
    IDLE_SECONDS[0] = args.idle_seconds
    if not shutil.which("Xvfb"):
        sys.exit("measure_window: needs Xvfb (apt-get install -y xvfb)")
    for path in (args.exe, args.baseline):
        if not os.path.exists(path):
            sys.exit("measure_window: %s is missing (cmake --preset release && cmake --build --preset release)" % path)
    drivers = args.audio_drivers.split(",")
    unknown = [d for d in drivers if d not in AUDIO]
    if unknown:
        sys.exit("measure_window: unknown sound case %s (known: %s)" % (", ".join(unknown), ", ".join(AUDIO)))
    others = dict(c.split("=", 1) for c in args.compare)
    builds = dict({"": args.exe}, **{name + " ": exe for name, exe in others.items()})
    print("measured %s UTC, load average %s" % (time.strftime("%Y-%m-%d %H:%M", time.gmtime()),
                                                " ".join("%.2f" % x for x in os.getloadavg())))

    work = tempfile.mkdtemp(prefix="zentaro-measure-")
    xvfb, display = start_xvfb()
    try:
        saves = {}
        for season, now in SEASONS.items():
            saves[season] = os.path.join(work, season)
            prepare_save(args.exe, saves[season], now)
        env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
        for name in ("SDL_DISKAUDIOFILE", "SDL_VIDEODRIVER", "ZENTARO_AUDIO_HEARD"):
            env.pop(name, None)
        games = {prefix: [exe, "--data-dir", saves["summer"], "--now", SEASONS["summer"]] for prefix, exe in builds.items()}
        for game in games.values():
            first_frame_ms(game, env)  # warm the file cache
        first_frame_ms([args.baseline], env)
        start_runs = {name: [] for name in list(builds) + ["sdl"]}
        for _ in range(args.rounds):
            for _ in range(args.starts):  # interleaved, so all meet the same machine
                for prefix, game in games.items():
                    start_runs[prefix].append(first_frame_ms(game, env))
                start_runs["sdl"].append(first_frame_ms([args.baseline], env))
        starts = {n: statistics.median(v) for n, v in start_runs.items()}
        for prefix in builds:
            print("%sstart to first frame: median %.1f ms (max %.1f); SDL's own start %.1f ms; %.2fx  (goal <= 1.5x)"
                  % (("  " + prefix.strip() + ", ") if prefix else "", starts[prefix], max(start_runs[prefix]),
                     starts["sdl"], starts[prefix] / starts["sdl"]))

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
        peaks = {prefix: max(r[1] for n, v in rounds.items() if n.startswith(prefix) and "/" in n
                             and n[len(prefix):].split("/")[0] in SEASONS for r in v) for prefix in builds}

        base_cpu, base_wake = med["sdl"]["all"]
        floor_cpu, floor_wake = med["wake"]["all"]
        print("idle SDL loop: %.4f %% of a core, %.1f wakeups a second; with a thread that only sleeps %d ms and "
              "wakes: %.4f %%, %.1f wakeups a second (%.0f us a wakeup: this machine's own cost of a wakeup)"
              % (base_cpu, base_wake, WAKE_MS, floor_cpu, floor_wake,
                 (floor_cpu - base_cpu) / 100.0 * 1e6 / max(floor_wake - base_wake, 1e-9)))
        for season in ("winter", "summer"):
            for d in drivers:
                for prefix in builds:
                    fig = med[prefix + season + "/" + d]
                    cpu, wake = fig["all"]
                    print("%sidle CPU, %s, %s: %.4f %% of a core, %.1f wakeups a second (%s); idle SDL loop "
                          "%.4f %%  (goal %s)" % (("  " + prefix.strip() + ", ") if prefix else "", season,
                                                  AUDIO_LABEL[d], cpu, wake, threads(fig), base_cpu, GOALS[season]))
        for prefix in builds:
            print("%speak memory: %.1f MB with the software renderer (goal < 45 MB)"
                  % (("  " + prefix.strip() + ", ") if prefix else "", peaks[prefix] / 1024.0))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    bench = {}
    if not args.skip_benchmarks:
        benches = {}
        if os.path.exists(args.bench):
            benches[""] = args.bench
        for name, exe in others.items():
            theirs = os.path.join(os.path.dirname(os.path.abspath(exe)), "bench", "zentaro_bench")
            if os.path.exists(theirs):
                benches[name] = theirs
            else:
                print("note: %s has no %s: its benchmarks are not run" % (name, theirs))
        bench = run_benchmarks(benches, args.rounds)
        report_benchmarks(bench)
    print_table(builds, drivers, med, base_cpu, floor_cpu, starts, peaks, bench)
    print("(measured until %s UTC, load average then %s)" % (time.strftime("%H:%M", time.gmtime()),
                                                            " ".join("%.2f" % x for x in os.getloadavg())))


if __name__ == "__main__":
    main()
