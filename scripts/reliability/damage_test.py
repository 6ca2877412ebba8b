#!/usr/bin/env python3
"""Every file the game reads, damaged or cut at random, COUNT times each.

A case copies a fresh game folder (three small rooms, a custom room with a dialog, a saved game,
solutions, progress, settings, a score shortcut), damages one file (cut at a random length, a
few random bytes changed, emptied, or for the picture archives and the rooms inside their packs,
the inner file damaged and packed again) and plays a script that goes through the map, loads
the save, solves a room, opens the custom room and quits. Each run must end by itself (status
0, or 1 with a message on standard error) within the time limit, with no sanitizer report, and
write nothing outside its folder: the shipped DATA, a home folder and a temporary folder of its
own are listed before and after.
Usage: damage_test.py [--count N] [--vorn PATH] [--workers N]
"""

import argparse
import collections
import os
import random
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import common  # noqa: E402

# Files in the folder, and packs whose inner file is damaged: (pack, inner file).
FILES = ["GRAPHICS/Graphics.vpk", "GRAPHICS/Routines.vpk", "SPEECH/Speech.vpk", "Data.vdt",
         "MUSIC/Music.vpk", "LEVELS/Rooms.vrm", "LEVELS/Dialogs.vrm", "LEVELS/World.vdt",
         "LEVELS/World.sol", "Options.dat", "LEVELS/First.sav", "LEVELS/First.sol",
         "UserLevels/Kill.usr", "UserLevels/UserDialogs/Kill.dlg", "Cursors.dat",
         "SendSolution.url", "GRAPHICS/Splash.jpg"]
INNER = [("GRAPHICS/Graphics.vpk", "Ants.vtd"), ("GRAPHICS/Graphics.vpk", "Mufferaw.vtd"),
         ("GRAPHICS/Graphics.vpk", "Objects.vtd"), ("LEVELS/Rooms.vrm", "First.vpk"),
         ("LEVELS/Dialogs.vrm", "First.tlk"), ("Data.vdt", "Intro.vpk"),
         ("GRAPHICS/Routines.vpk", "Chroust.wav")]

SCRIPT = """10 key down 57
11 key up 57
90 mouse 150 200
91 click left
140 key down 61
141 key up 61
200 key down 205
201 key up 205
230 key down 205
231 key up 205
340 key down 57
341 key up 57
400 key down 87
401 key up 87
420 key down 28
421 key up 28
470 key down 28
471 key up 28
480 key down 205
481 key up 205
500 key down 205
501 key up 205
600 key down 57
601 key up 57
640 key down 1
641 key up 1
700 key down 1
701 key up 1
720 quit
"""
DIALOG = "time > 100\r\n-> zob: Hello there.|Ahoj.\r\n"


def damage(data, rng):
    """Damages one random way; returns its name."""
    how = rng.choice(("cut", "cut", "bytes", "bytes", "empty", "garbage"))
    size = len(data)
    if how == "cut" and size > 1:
        at = rng.randrange(1, size)  # an empty file is a case of its own
        return data[:at], f"cut at {at}/{size}"
    if how == "bytes" and size:
        out = bytearray(data)
        for _ in range(rng.randint(1, 8)):
            out[rng.randrange(size)] = rng.randrange(256)
        return bytes(out), "bytes changed"
    if how == "garbage":
        return bytes(rng.randrange(256) for _ in range(rng.randint(1, 512))), "garbage"
    return b"", "emptied"


def listing(paths):
    out = {}
    for p in paths:
        if p.exists():
            out.update({f"{p}/{k}": v for k, v in common.listing(p).items()})
    return out


class Case:
    def __init__(self, index, template, target, inner, rng, vorn, outside, timeout):
        self.index, self.template = index, template
        self.target, self.inner, self.rng, self.vorn = target, inner, rng, vorn
        self.outside, self.timeout = outside, timeout

    def apply(self):
        path = self.data / self.target
        if self.inner:
            work = self.root / "inner"
            work.mkdir()
            common.run_tool("vorn-pack", "extract", path, work)
            names = sorted(p.name for p in work.iterdir())
            victim = work / self.inner
            bytes_, how = damage(victim.read_bytes(), self.rng)
            victim.write_bytes(bytes_)
            path.unlink()
            common.run_tool("vorn-pack", "create", path, *[work / n for n in names])
            shutil.rmtree(work)
            return f"{self.target}:{self.inner} {how}"
        bytes_, how = damage(path.read_bytes(), self.rng)
        path.write_bytes(bytes_)
        return f"{self.target} {how}"

    def run(self):
        # Each case's folder is made only when it runs: DATA is tens of megabytes.
        self.root = common.scratch(f"damage{self.index}")
        shutil.copytree(self.template, self.root / "DATA", symlinks=True)
        self.data = self.root / "DATA"
        what = self.apply()
        env = dict(os.environ, HOME=str(self.outside / "home"), TMPDIR=str(self.outside / "tmp"),
                   XDG_RUNTIME_DIR=str(self.outside / "run"))
        env.pop("XDG_DATA_HOME", None)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        (self.root / "script.txt").write_text(SCRIPT)
        try:
            done = subprocess.run([self.vorn, "--headless", "--script", "script.txt", "--data",
                                   "DATA"], cwd=self.root, capture_output=True,
                                  text=True, errors="replace", timeout=self.timeout, env=env)
            status, output = done.returncode, done.stdout + done.stderr
        except subprocess.TimeoutExpired as e:
            status, output = "hang", str(e.stderr or "")
        shutil.rmtree(self.root, ignore_errors=True)
        return what, status, output


# An empty world file holds no room: the start ends without a word, as the game always did
# (tests/shell/game_headless_test.cpp, AWorldWithoutRoomsEndsTheStartSilently).
SILENT_BY_DESIGN = {"LEVELS/World.vdt emptied"}


def verdict(status, output, what=""):
    if status == "hang":
        return "HANG"
    if re.search(r"Sanitizer|runtime error", output):
        return "SANITIZER"
    if status not in (0, 1):
        return f"CRASH({status})"
    if status == 1 and not output.strip() and what not in SILENT_BY_DESIGN:
        return "SILENT FAILURE"
    return "ok"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=10, help="damaged versions of each file")
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout", type=int, default=180)
    parser.add_argument("--vorn", default=str(common.bin_dir() / "vorn"))
    args = parser.parse_args()
    vorn = os.path.abspath(args.vorn)

    template_root = common.scratch("damage-template")
    data = common.make_game_folder(template_root)
    # What a player who has played a while has: a saved game, a solution, progress, a dialog.
    (data / "LEVELS/First.sav").write_bytes(b">0\r\n")
    (data / "LEVELS/First.sol").write_bytes(b">>\r\n")
    (data / "LEVELS/World.sol").write_bytes(bytes(12))
    (data / "UserLevels/UserDialogs/Kill.dlg").write_bytes(DIALOG.encode())
    (data / "SendSolution.url").write_bytes(
        b"[InternetShortcut]\r\nURL=http://scores.example/savescore.php?gid=1\r\n")
    outside = common.scratch("damage-outside")
    for sub in ("home", "tmp", "run"):
        (outside / sub).mkdir()
        os.chmod(outside / sub, 0o700)
    watched = [outside, common.bin_dir() / "DATA", Path("/dev/shm")]
    before = listing(watched)

    rng = random.Random(args.seed)
    cases = []
    for target in FILES:
        cases += [(target, None)] * args.count
    for target, inner in INNER:
        cases += [(target, inner)] * args.count
    jobs = [Case(i, data, t, n, random.Random(rng.random()), vorn, outside, args.timeout)
            for i, (t, n) in enumerate(cases)]
    with ThreadPoolExecutor(args.workers) as pool:
        results = list(pool.map(lambda c: c.run(), jobs))

    after = listing(watched)
    table = collections.OrderedDict()
    faults = []
    for what, status, output in results:
        key = what.split(" ")[0]
        v = verdict(status, output, what)
        row = table.setdefault(key, collections.Counter())
        row[f"{v} {status}"] += 1
        if v != "ok":
            faults.append(f"{what}: {v}\n{output[-1500:]}")
        said = " / ".join(l.strip() for l in output.splitlines() if l.strip())[:150]
        said = re.sub(r"/\S*/vorn-damage\d+-\w+/", "", said)
        kind = what.split(" ")[1]
        row[f"  {kind:8s} says: {said or '(nothing)'}"] += 1
    for key, row in table.items():
        print(key)
        for k, n in sorted(row.items()):
            print(f"    {n:4d}  {k}")
    changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
    print(f"cases: {len(results)}, faults: {len(faults)}, "
          f"entries changed outside the game folders: {len(changed)}")
    for c in changed[:20]:
        print("  outside:", c)
    for f in faults[:10]:
        print("FAULT:", f)
    if not faults and not changed:
        shutil.rmtree(template_root, ignore_errors=True)
        shutil.rmtree(outside, ignore_errors=True)
    return 1 if faults or changed else 0


if __name__ == "__main__":
    sys.exit(main())
