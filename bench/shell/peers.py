#!/usr/bin/env python3
"""The game's start, close, memory and idle processor time beside a peer game's, seen from outside.

Every figure comes from vorn-bench-watch (window_watch.cpp) on a virtual X server of this
script's own (black root, so an unpainted window counts as empty): the time from launch to the
first frame with content, start-up done (the game's "speech and tick context" milestone of
VORN_STARTUP_TRACE, after which the first tick can run), the close after SIGTERM, the peak
resident memory (VmHWM) and private memory on the map and in a room, and the processor time
while the game sits idle there. Runs of the game and of the peer alternate; figures are medians.

The peer is Fish Fillets NG (Debian package fillets-ng, /usr/games/fillets), a game of the same
kind: install it to compare (apt-get install fillets-ng); without it only the game is measured.
Both run with SDL's dummy audio driver, so their music and speech load and mix as with a sound
card, in a window of their own size (the game 1024 x 768, the peer 640 x 480).

  bench/shell/peers.py [--runs N] [--build DIR] [--before DIR] [launch] [idle]

--before names the build folder of an older version of the game, run in turns with the others.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PEER = "/usr/games/fillets"
# The map's first room icon in the shipped world, and the peer's first level on its map (the
# peer takes the second click: the first one only points at the level).
GAME_ROOM_CLICK = "72,700"
PEER_LEVEL_CLICK = "319,119"


def start_display(work):
    number_file = os.path.join(work, "display")
    with open(number_file, "w") as out:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1280x1024x24", "-br",
             "-nolisten", "tcp", "-noreset"], pass_fds=(out.fileno(),),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        with open(number_file) as f:
            text = f.read().strip()
        if text.isdigit():
            return server, ":" + text
        time.sleep(0.05)
    server.kill()
    sys.exit("Xvfb did not start")


def watch(watcher, env, options, program):
    result = subprocess.run([watcher] + options + ["--"] + program, env=env, capture_output=True,
                            text=True)
    line = result.stdout.strip().splitlines()[-1] if result.stdout.strip() else ""
    fields = dict(part.split("=", 1) for part in line.split())
    if not fields or float(fields.get("content_ms", -1)) < 0:
        sys.exit("no frame with content: %s %s" % (" ".join(program), result.stderr[-500:]))
    return {k: float(v) for k, v in fields.items()}


def median(runs, key):
    values = [r[key] for r in runs if r[key] >= 0]
    return statistics.median(values) if values else float("nan")


def show(name, runs, keys):
    parts = []
    for key in keys:
        values = sorted(r[key] for r in runs)
        parts.append("%s %.1f (%.1f-%.1f)" % (key, median(runs, key), values[0], values[-1]))
    print("%-22s %s" % (name, ", ".join(parts)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("what", nargs="*", default=["launch", "idle"])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__),
                                                        "../../build/release"))
    parser.add_argument("--before", default="", help="build folder of an older version")
    parser.add_argument("--room-click", default="",
                        help="X,Y of a room icon on the game's map (default: the first room's)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    watcher = os.path.join(build, "bin/vorn-bench-watch")
    games = [("game", os.path.join(build, "bin/vorn"))]
    if args.before:
        games.append(("game before", os.path.join(os.path.abspath(args.before), "bin/vorn")))
    peer = PEER if os.access(PEER, os.X_OK) else None
    if not peer:
        print("Fish Fillets NG is not installed (apt-get install fillets-ng): the game alone")
    work = tempfile.mkdtemp(prefix="vorn-peers-")
    server, display = start_display(work)
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=work,
                   XDG_DATA_HOME=os.path.join(work, "share"),
                   XDG_RUNTIME_DIR=work)
        game_env = dict(env, VORN_STARTUP_TRACE="1")
        # One start of each first: the player's folders are made, the caches are warm.
        for _, game in games:
            watch(watcher, game_env, ["--quit", "1500"], [game, "--window"])
        if peer:
            watch(watcher, env, ["--quit", "1500"], [peer])
        if "launch" in args.what:
            ours = {name: [] for name, _ in games}
            theirs = []
            for _ in range(args.runs):
                for name, game in games:
                    ours[name].append(watch(
                        watcher, game_env, ["--mark", "speech and tick context", "--quit", "2500"],
                        [game, "--window"]))
                if peer:
                    theirs.append(watch(watcher, env, ["--quit", "2500"], [peer]))
            print("launch and close, %d interleaved runs, median (range), ms:" % args.runs)
            for name, _ in games:
                show(name, ours[name], ["content_ms", "mark_ms", "shutdown_ms", "windows"])
            if peer:
                show("Fish Fillets NG", theirs, ["content_ms", "shutdown_ms", "windows"])
                first = median(theirs, "content_ms")
                for name, _ in games:
                    print("%s, to the peer's first frame: first frame %.2fx, start-up done %.2fx"
                          % (name, median(ours[name], "content_ms") / first,
                             median(ours[name], "mark_ms") / first))
        if "idle" in args.what:
            room = args.room_click or GAME_ROOM_CLICK
            scenes = []
            for name, game in games:
                scenes.append((name + ", map", game_env, ["--key", "1500:space", "--cpu",
                                                          "5000:15000", "--quit", "15500"],
                               [game, "--window"]))
                if room:
                    scenes.append((name + ", room", game_env,
                                   ["--key", "1500:space", "--click", "4000:" + room,
                                    "--cpu", "8000:18000", "--quit", "18500"],
                                   [game, "--window"]))
            if peer:
                scenes += [("Fish Fillets NG, map", env, ["--cpu", "5000:15000", "--quit",
                                                          "15500"], [peer]),
                           ("Fish Fillets NG, level", env,
                            ["--click", "1500:" + PEER_LEVEL_CLICK, "--click",
                             "2500:" + PEER_LEVEL_CLICK, "--cpu", "8000:18000",
                             "--quit", "18500"], [peer])]
            runs = max(1, args.runs // 3)
            results = {name: [] for name, _, _, _ in scenes}
            for _ in range(runs):
                for name, scene_env, options, program in scenes:
                    results[name].append(watch(watcher, scene_env, options, program))
            print("memory and idle processor time, %d interleaved runs, median (range):" % runs)
            for name, _, _, _ in scenes:
                show(name, results[name], ["peak_kb", "private_kb", "cpu_pct", "threads"])
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
