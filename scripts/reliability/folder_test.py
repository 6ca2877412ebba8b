#!/usr/bin/env python3
"""A full and a read-only player's folder: the game says so, and nothing the player had is lost.

The player's folder ($XDG_DATA_HOME/vorn) lies on a small tmpfs of its own (this needs root to
mount). A first run makes it and writes settings and a saved game; then the same play runs
with the tmpfs filled to the last byte, and again with it mounted read-only. Each run must end
by itself, say on standard error what it could not write, and leave every file the player
had byte for byte as it was.
Usage: folder_test.py [--size 2m]
"""

import argparse
import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import common  # noqa: E402

# Skip the intro, switch the language (the settings are written), enter the first room from its
# icon, step, save the game (F2), leave, quit from the map.
PLAY = """10 key down 57
11 key up 57
60 key down 68
61 key up 68
70 key down 28
71 key up 28
90 mouse {x} {y}
91 click left
100 mouse 256 384
101 click left
170 key down 205
171 key up 205
200 key down 60
215 screenshot saved.png
201 key up 60
240 key down 1
241 key up 1
300 key down 1
301 key up 1
320 quit
"""


def first_icon():
    for line in (common.SOURCE / "content/rooms/world.txt").read_text().splitlines():
        fields = [f.strip() for f in line.split(";")]
        if len(fields) >= 4 and fields[0] == "0":
            x, y = fields[3].split(",")[:2]
            return int(x), int(y)
    raise SystemExit("no room 0 in the world table")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", default="2m")
    args = parser.parse_args()
    root = common.scratch("folder")
    mount = root / "player"
    home = root / "home"
    for d in (mount, home, root / "run"):
        d.mkdir()
    os.chmod(root / "run", 0o700)
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={args.size}", "tmpfs", str(mount)],
                   check=True)
    env = dict(os.environ, HOME=str(home), XDG_DATA_HOME=str(mount),
               XDG_RUNTIME_DIR=str(root / "run"))
    x, y = first_icon()
    faults = []

    def play(name):
        script = PLAY.format(x=x, y=y) if name != "the first start" else "5 quit\n"
        (root / "script.txt").write_text(script)
        try:
            done = subprocess.run([str(common.bin_dir() / "vorn"), "--headless", "--script",
                                   "script.txt", "-NoSpeech"], cwd=root, env=env,
                                  capture_output=True, text=True, errors="replace", timeout=120)
            status, out = done.returncode, (done.stdout + done.stderr).strip()
        except subprocess.TimeoutExpired:
            status, out = "hang", ""
        print(f"{name}: status {status}")
        for line in out.splitlines()[:6]:
            print("    " + line[:150])
        return status, out

    try:
        play("the first start")
        player = mount / "vorn"
        (player / "Options.dat").write_bytes(common.SETTINGS)  # past the first intro
        status, _ = play("a run that writes")
        had = common.listing(player)
        saves = [k for k in had if k.endswith(".sav")]
        if status != 0 or not saves or "Options.dat" not in had:
            faults.append(f"the first run wrote no saved game or settings: {sorted(had)[:20]}")
        # Full: a filler takes every free byte.
        try:
            with open(mount / "filler", "wb") as filler:
                while True:
                    filler.write(b"\0" * 4096)
                    filler.flush()
        except OSError:
            pass  # the disk is full
        for name in ("a full folder", "a read-only folder"):
            if name == "a read-only folder":
                (mount / "filler").unlink()
                subprocess.run(["mount", "-o", "remount,ro", str(mount)], check=True)
            status, out = play(name)
            if (root / "saved.png").exists():
                (root / "saved.png").rename(root / f"saved-{name.split()[1]}.png")
            now = common.listing(player)
            lost = sorted(k for k, v in had.items() if now.get(k) != v)
            if status not in (0, 1) or not out:
                faults.append(f"{name}: status {status} and no word about it")
            if lost:
                faults.append(f"{name}: changed or lost {lost}")
            print(f"    files the player had, changed or lost: {len(lost)} of {len(had)}")
    finally:
        subprocess.run(["umount", str(mount)])
    for f in faults:
        print("FAULT:", f)
    if faults:
        print(f"the frames after F2: {root}/saved-*.png")
    else:
        import shutil
        shutil.rmtree(root, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
