#!/usr/bin/env python3
"""A headless soak: TICKS ticks of random keys, clicks and screens in one run of the game.

The script wanders over the map, into built-in rooms (arrows, Tab, saves and loads, help, music,
language, volumes, clicks on the board), into the custom rooms of the chooser, the credits and
the boss screen, on a copy of the built DATA. Every MARK ticks it takes a screenshot; the time
that file appears and the process's resident memory then give the time a tick and the memory
over the run. A random Esc may close the game from the map: the rest of the script then runs in
a new process (said in the figures). Run it on the sanitizer build (--vorn build/asan/bin/vorn):
any sanitizer report, a crash or a non-zero status fails the soak.
Usage: soak.py [--ticks N] [--parts N] [--seed S] [--vorn PATH]
"""

import argparse
import os
import random
import re
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import common  # noqa: E402

UP, DOWN, LEFT, RIGHT, TAB, SPACE, ENTER, ESC = 200, 208, 203, 205, 15, 57, 28, 1
F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 = 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88


def icons():
    """The map positions of the built-in rooms, from the world table."""
    spots = []
    for line in (common.SOURCE / "content/rooms/world.txt").read_text().splitlines():
        fields = [f.strip() for f in line.split(";")]
        if len(fields) >= 4 and not line.lstrip().startswith("#") and "," in fields[3]:
            x, y = fields[3].split(",")[:2]
            spots.append((int(x), int(y)))
    return spots


class Script:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.lines = []
        self.t = 10

    def press(self, key, hold=1):
        self.lines.append(f"{self.t} key down {key}")
        self.lines.append(f"{self.t + hold} key up {key}")
        self.t += hold + 1

    def click(self, x, y, button="left"):
        self.lines.append(f"{self.t} mouse {x} {y}")
        self.lines.append(f"{self.t + 1} click {button}")
        self.t += 3

    def wait(self, ticks):
        self.t += ticks

    def room_input(self, ticks):
        end = self.t + ticks
        while self.t < end:
            kind = self.r.random()
            if kind < 0.55:
                self.press(self.r.choice((UP, DOWN, LEFT, RIGHT)), self.r.randint(1, 30))
            elif kind < 0.65:
                self.press(self.r.choice((TAB, SPACE)))
            elif kind < 0.75:
                self.click(self.r.randint(0, 767), self.r.randint(0, 767),
                           self.r.choice(("left", "right")))
            elif kind < 0.80:
                self.press(self.r.choice((F2, F3)))
            elif kind < 0.85:
                self.press(self.r.choice((F1, F4, F9, F10, F5, F6, F7, F8)))
            else:
                self.lines.append(f"{self.t} mouse {self.r.randint(0, 1023)} {self.r.randint(0, 767)}")
                self.t += 1
            self.wait(self.r.randint(0, 25))

    def leave(self, spots):
        # Esc leaves a room (or closes its help), but on the map with nothing open it closes the
        # game. So first a click where nothing is (it closes the overlays), then one on an icon
        # (it opens that room's menu): on the map the Esc then only closes the menu; in a room
        # both clicks fall on the board.
        self.click(*self.empty)
        self.wait(5)
        self.click(*self.r.choice(spots))
        self.wait(5)
        self.press(ESC)
        self.wait(60)

    def segment(self, spots):
        if not hasattr(self, "empty"):
            # A spot of the map picture far from every icon: a click there only closes.
            self.empty = max(((x, y) for x in range(20, 760, 20) for y in range(20, 760, 20)),
                             key=lambda p: min(abs(p[0] - a) + abs(p[1] - b) for a, b in spots))
        kind = self.r.random()
        if kind < 0.45:                                  # a built-in room
            self.click(*self.r.choice(spots))
            self.wait(10)
            self.click(256, 384)                         # its menu's play button
            self.wait(60)
            self.room_input(self.r.randint(200, 3000))
            self.leave(spots)
        elif kind < 0.65:                                # a custom room
            self.press(F11)
            self.wait(10)
            for _ in range(self.r.randint(0, 4)):
                self.press(DOWN)
            self.press(ENTER)
            self.wait(60)
            self.press(ENTER)                            # a refusal's box, if any
            self.room_input(self.r.randint(200, 2000))
            self.leave(spots)
        elif kind < 0.75:                                # the credits
            self.click(904, 659)
            for _ in range(self.r.randint(1, 20)):
                self.press(self.r.choice((UP, DOWN)), self.r.randint(1, 40))
                self.wait(self.r.randint(0, 100))
            self.click(400, 400)
            self.wait(20)
        elif kind < 0.82:                                # the boss screen and back
            self.press(F12)
            self.wait(self.r.randint(20, 200))
            self.press(F12)
            self.wait(20)
        else:                                            # the map itself
            for _ in range(self.r.randint(1, 30)):
                if self.r.random() < 0.5:
                    self.click(self.r.randint(0, 767), self.r.randint(0, 767))
                else:
                    self.press(self.r.choice((F1, F4, F10, F5, F6, F7, F8, UP, DOWN)))
                self.wait(self.r.randint(0, 40))
            self.click(*self.empty)                      # whatever opened, closed again
            self.wait(10)


def build(ticks, seed, mark):
    s = Script(seed)
    s.press(SPACE)
    s.wait(80)
    spots = icons()
    while s.t < ticks:
        s.segment(spots)
    events = [line for line in s.lines if int(line.split()[0]) < ticks]
    events += [f"{t} screenshot mark-{t}.png" for t in range(mark, ticks + 1, mark)]
    events.sort(key=lambda line: int(line.split()[0]))
    return events


def rss_kb(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ticks", type=int, default=1_000_000, help="ticks in all")
    parser.add_argument("--parts", type=int, default=1,
                        help="runs side by side, each of ticks/parts with a seed of its own")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--mark", type=int, default=0, help="ticks between samples")
    parser.add_argument("--vorn", default=str(common.bin_dir() / "vorn"))
    parser.add_argument("--data", default=str(common.bin_dir() / "DATA"),
                        help="the built DATA to copy")
    args = parser.parse_args()
    ticks = args.ticks // args.parts
    mark = args.mark or max(1000, ticks // 20)
    vorn = os.path.abspath(args.vorn)
    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(args.parts) as pool:
        reports = list(pool.map(lambda seed: soak(ticks, seed, mark, vorn, args.data),
                                range(args.seed, args.seed + args.parts)))
    failed = 0
    for seed, (report, ok) in zip(range(args.seed, args.seed + args.parts), reports):
        print(f"seed {seed}: " + report)
        failed += not ok
    return 1 if failed else 0


def soak(ticks, seed, mark, vorn, data):
    root = common.scratch("soak")
    import shutil
    shutil.copytree(data, root / "DATA")
    (root / "DATA" / "Options.dat").write_bytes(common.SETTINGS)
    # Every room solved once, in many steps: each one opens, and the soak plays in them all.
    (root / "DATA" / "LEVELS" / "World.sol").write_bytes((9999).to_bytes(4, "little") * 34 + bytes(4))
    pending = build(ticks, seed, mark)
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    samples, runs, failures, offset = [], 0, [], 0
    began = time.monotonic()
    while pending:
        runs += 1
        base = int(pending[0].split()[0]) if offset else 0
        shifted = [f"{int(l.split()[0]) - base + (10 if offset else 0)} {l.split(' ', 1)[1]}"
                   for l in pending]
        if offset:
            shifted = ["0 key down 57", "1 key up 57"] + shifted   # the intro once more
        (root / "script.txt").write_text("\n".join(shifted) + f"\n{int(shifted[-1].split()[0]) + 1} quit\n")
        log = open(root / f"run{runs}.log", "w")
        game = subprocess.Popen([vorn, "--headless", "--script", "script.txt", "--data",
                                 "DATA", "-NoSpeech"], cwd=root, stdout=log,
                                stderr=subprocess.STDOUT, env=env)
        seen = set()

        def collect():
            for shot in root.glob("mark-*.png"):
                if shot.name not in seen:
                    seen.add(shot.name)
                    tick = int(re.findall(r"\d+", shot.name)[0])  # the script's own tick
                    samples.append((tick, time.monotonic(), rss_kb(game.pid), runs))
                    shot.unlink()

        while game.poll() is None:
            collect()
            time.sleep(0.05)
        collect()  # the last mark, taken just before the close (no memory figure then)
        log.close()
        text = (root / f"run{runs}.log").read_text(errors="replace")
        if game.returncode != 0 or re.search(r"Sanitizer|runtime error|leak", text):
            failures.append(f"run {runs} ended {game.returncode}: {text[-2000:]}")
            break
        # Which events did it reach? The last mark seen tells; none left means done.
        last = max((s[0] for s in samples if s[3] == runs), default=base)
        ran_all = any(s[0] >= (int(pending[-1].split()[0]) // mark) * mark for s in samples
                      if s[3] == runs) or len(pending) < 50
        if ran_all:
            break
        # Closed early by a random Esc on the map: go on from the last mark, or past the next
        # one when it reached none.
        if not any(s[3] == runs for s in samples):
            last = (base // mark + 1) * mark
        pending = [l for l in pending if int(l.split()[0]) > last]
        if runs >= 1000:
            failures.append("the game closed early a thousand times")
            break
        offset = 1
    seconds = time.monotonic() - began
    out = [f"ticks scripted: {ticks}, runs: {runs}, seconds: {seconds:.0f}",
           "tick      rss_MB   ms_per_tick_since_last_mark   run"]
    previous = None
    for tick, at, rss, run in samples:
        rate = ""
        if previous and previous[3] == run:
            rate = f"{(at - previous[1]) * 1000 / (tick - previous[0]):.3f}"
        shown = f"{rss / 1024:8.1f}" if rss else "       -"
        out.append(f"{tick:8d}  {shown}  {rate:>10}  {run:6d}")
        previous = (tick, at, rss, run)
    out += ["FAULT: " + f for f in failures]
    if not failures:
        shutil.rmtree(root, ignore_errors=True)
    return "\n".join(out), not failures


if __name__ == "__main__":
    sys.exit(main())
