"""What the reliability runs share: a game folder to play in, the game's runs, listings."""

import os
import shutil
import subprocess
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]

# The fixture room of the whole-game tests: Zob two steps right solves it.
SMALL_ROOM = "**********\r\n*Z b?    *\r\n*        *\r\n**********\r\nzob: >\r\n"
ROOMS = ("First", "Second", "Third")
WORLD = ("0; First; First room|Prvni; 150,200; -\n"
         "1; Second; Second room|Druha; 300,260; 0\n"
         "2; Third; Third room|Treti; 450,330; 1\n")
# The custom room the runs open from the chooser: the same board as a script.
CUSTOM_NAME = "Kill"
# Settings past the first run, so a space skips the short intro.
SETTINGS = b"EN\r\nO\r\n100\r\n65535\r\n65535\r\n"


def bin_dir():
    return Path(os.environ.get("VORN_BIN", SOURCE / "build" / "release" / "bin"))


def run_tool(*args):
    subprocess.run([str(bin_dir() / args[0]), *map(str, args[1:])], check=True,
                   stdout=subprocess.DEVNULL)


def make_game_folder(root, data_from=None):
    """A DATA folder below root: the built DATA with three small rooms and one custom room."""
    root = Path(root)
    data = root / "DATA"
    if data.exists():
        shutil.rmtree(data)
    shutil.copytree(Path(data_from) if data_from else bin_dir() / "DATA", data, symlinks=False)
    shutil.rmtree(data / "LEVELS")
    (data / "LEVELS").mkdir()
    src = root / "src"
    src.mkdir(exist_ok=True)
    for code in ROOMS:
        (src / f"{code}.room").write_text(SMALL_ROOM.replace("\r", ""))
        run_tool("vorn-roomc", src / f"{code}.room", "--objects",
                 SOURCE / "content/graphics/objects/manifest.txt", "--terrain", "",
                 "-o", src / f"{code}.vpk")
    run_tool("vorn-pack", "create", data / "LEVELS/Rooms.vrm",
             *[src / f"{c}.vpk" for c in ROOMS])
    (src / "First.tlk").write_bytes(b"")
    run_tool("vorn-pack", "create", data / "LEVELS/Dialogs.vrm", src / "First.tlk")
    (src / "world.txt").write_text(WORLD)
    run_tool("vorn-world", "build", src / "world.txt", "-o", data / "LEVELS/World.vdt")
    (data / "Options.dat").write_bytes(SETTINGS)
    user = data / "UserLevels"
    for example in user.glob("*.usr"):
        example.unlink()
    for extra in user.glob("*.sol"):
        extra.unlink()
    (user / f"{CUSTOM_NAME}.usr").write_bytes(SMALL_ROOM.encode())
    shutil.rmtree(src)
    return data


def play(root, script, mode="--headless", extra=(), timeout=600, env=None, vorn=None):
    """Runs the game in root on a script; returns (status, output)."""
    (Path(root) / "script.txt").write_text(script)
    command = [str(vorn or bin_dir() / "vorn"), mode, "--script", "script.txt", "--data", "DATA",
               *extra]
    done = subprocess.run(command, cwd=root, capture_output=True, text=True, timeout=timeout,
                          env=env, errors="replace")
    return done.returncode, done.stdout + done.stderr


def listing(folder):
    """Every entry below folder (hidden ones too) with its size and bytes' digest."""
    import hashlib
    entries = {}
    folder = Path(folder)
    for path in sorted(folder.rglob("*")):
        rel = str(path.relative_to(folder))
        if path.is_symlink():
            entries[rel] = ("link", os.readlink(path))
        elif path.is_dir():
            entries[rel] = ("dir",)
        else:
            entries[rel] = ("file", hashlib.md5(path.read_bytes()).hexdigest())
    return entries


def scratch(name):
    parent = Path(os.environ.get("VORN_RELIABILITY_TMP", tempfile.gettempdir()))
    parent.mkdir(parents=True, exist_ok=True)
    return Path(tempfile.mkdtemp(prefix=f"vorn-{name}-", dir=parent))
