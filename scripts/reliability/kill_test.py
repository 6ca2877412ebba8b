#!/usr/bin/env python3
"""kill -9 of the game at random moments while it writes its files, COUNT times.

Each worker plays a game folder of its own (three small rooms and one custom room) on a script
that writes all the time: the settings (F10 switches the language and saves them), saved games
(F2), solutions and progress (the room solved again and again) and the custom room's script
(its best count is written into it). The game is killed with SIGKILL at a random moment of
that run, start-up included. Then:
  - every file the game writes is whole: one the game could have written, never a cut one;
  - the next start and close (a short script) leaves no temporary file, no unpacked file and
    no lock behind: the folder is the shipped DATA plus the player's files.
Usage: kill_test.py [--count N] [--workers N]
"""

import argparse
import os
import random
import re
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import common  # noqa: E402

KEY_SPACE, KEY_ENTER, KEY_RIGHT, KEY_F2, KEY_F10, KEY_F11 = 57, 28, 205, 60, 68, 87

# What each written file may hold: the whole of one version the game writes.
USR = re.escape(common.SMALL_ROOM)
VALID = {
    "Options.dat": re.compile(rb"(EN|CZ)\r\nO\r\n\d+\r\n\d+\r\n\d+\r\n"),
    "LEVELS/World.sol": re.compile(rb"[\x00-\xff]{12}", re.S),
    "LEVELS/First.sol": re.compile(rb"[<>^v0]+\r\n"),
    "LEVELS/First.sav": re.compile(rb"[<>^v+_EM3W0]*0\r\n"),
    "UserLevels/Kill.sol": re.compile(rb"[<>^v]+\r\n"),
    "UserLevels/Kill.usr": re.compile(USR.encode() + rb"(\r\nsolution: \d+\r\n)?"),
}
TEMPORARY = re.compile(r"^\..*\.tmp\d+-\d+$|^\.vorn-unpack-\d+\.part$")


def press(script, tick, key):
    script.append(f"{tick} key down {key}")
    script.append(f"{tick + 1} key up {key}")
    return tick + 2


def workload(rounds):
    """A script that writes a file every few ticks for `rounds` rounds."""
    s, t = [], 10
    t = press(s, t, KEY_SPACE) + 60                  # the intro, then the map
    for _ in range(rounds):
        for _ in range(3):
            t = press(s, t, KEY_F10) + 4             # settings
        s.append(f"{t} mouse 150 200")
        s.append(f"{t + 1} click left")
        t += 50                                      # room First
        t = press(s, t, KEY_F2) + 6                  # a saved game
        t = press(s, t, KEY_RIGHT) + 20
        t = press(s, t, KEY_F2) + 6                  # and another
        t = press(s, t, KEY_RIGHT) + 100             # solved: progress and solution
        t = press(s, t, KEY_SPACE) + 40              # back on the map
        t = press(s, t, KEY_F11) + 20                # the chooser, its only room
        t = press(s, t, KEY_ENTER) + 50
        t = press(s, t, KEY_RIGHT) + 20
        t = press(s, t, KEY_RIGHT) + 100             # solved: the script and its solution
        t = press(s, t, KEY_SPACE) + 40
    s.append(f"{t} quit")
    return "\n".join(s) + "\n"


def player_file(rel):
    return rel in VALID or rel.startswith("LEVELS/Second.") or rel.startswith("LEVELS/Third.")


def check_files(data):
    faults = []
    for rel, pattern in VALID.items():
        path = data / rel
        if path.exists() and not pattern.fullmatch(path.read_bytes()):
            faults.append(f"{rel} is not a whole version: {path.read_bytes()[:80]!r}")
    return faults


def leftovers(data):
    found = {"temporaries": [], "lock": (data / ".vorn.lock").exists()}
    for path in data.rglob(".*"):
        if TEMPORARY.match(path.name):
            found["temporaries"].append(str(path.relative_to(data)))
    return found


class Worker:
    def __init__(self, index, seconds):
        self.root = common.scratch(f"kill{index}")
        self.data = common.make_game_folder(self.root)
        self.shipped = {k: v for k, v in common.listing(self.data).items() if not player_file(k)}
        self.random = random.Random(index)
        self.seconds = seconds

    def one(self, script):
        (self.root / "script.txt").write_text(script)
        game = subprocess.Popen([str(common.bin_dir() / "vorn"), "--headless", "--script",
                                 "script.txt", "--data", "DATA", "-NoSpeech"], cwd=self.root,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(self.random.uniform(0.0, self.seconds))
        killed = game.poll() is None
        if killed:
            game.send_signal(signal.SIGKILL)
        game.wait()
        result = {"killed": killed, "faults": check_files(self.data)}
        result.update(leftovers(self.data))
        # The next start cleans up what the killed one left.
        status, output = common.play(self.root, "5 quit\n", extra=["-NoSpeech"], timeout=120)
        if status != 0:
            result["faults"].append(f"the next start ended {status}: {output[-300:]}")
        result["faults"] += check_files(self.data)
        after = common.listing(self.data)
        left = sorted(k for k in after if not player_file(k) and k not in self.shipped)
        changed = sorted(k for k, v in self.shipped.items() if after.get(k) != v)
        if left:
            result["faults"].append(f"left after the next close: {left[:8]}")
        if changed:
            result["faults"].append(f"shipped files changed or gone: {changed[:8]}")
        return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=1000, help="kills in all")
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--rounds", type=int, default=6, help="rounds of writes a run plays")
    args = parser.parse_args()

    script = workload(args.rounds)
    probe = common.scratch("killprobe")
    common.make_game_folder(probe)
    began = time.monotonic()
    status, output = common.play(probe, script, extra=["-NoSpeech"])
    seconds = time.monotonic() - began
    written = sorted(k for k in VALID if (probe / "DATA" / k).exists())
    print(f"an uninterrupted run: {seconds:.2f} s, status {status}, writes {', '.join(written)}")
    if status != 0 or len(written) != len(VALID) or check_files(probe / "DATA"):
        print("the workload does not write every file whole:", output[-500:], check_files(probe / "DATA"))
        return 1

    workers = [Worker(i, seconds) for i in range(args.workers)]
    shares = [args.count // args.workers + (i < args.count % args.workers) for i in range(args.workers)]
    totals = {"runs": 0, "killed": 0, "left a temporary": 0, "left the lock": 0, "faults": 0}
    faults = []

    def run(worker, share):
        out = []
        for _ in range(share):
            out.append(worker.one(script))
        return out

    with ThreadPoolExecutor(args.workers) as pool:
        for results in pool.map(run, workers, shares):
            for r in results:
                totals["runs"] += 1
                totals["killed"] += r["killed"]
                totals["left a temporary"] += bool(r["temporaries"])
                totals["left the lock"] += r["lock"]
                totals["faults"] += bool(r["faults"])
                faults += r["faults"]
    for key, value in totals.items():
        print(f"{key}: {value}")
    for fault in faults[:20]:
        print("FAULT:", fault)
    if not faults:
        for w in workers + [None]:
            import shutil
            shutil.rmtree(w.root if w else probe, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
