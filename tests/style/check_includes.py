#!/usr/bin/env python3
"""What the compiler cannot catch about the layers (the include roots catch the rest): an
include that climbs out of its folder with "../", SDL outside platform/sdl/ and the build tools,
and the rules reaching the kit.

    check_includes.py ROOT LAYER=seen,seen,... ...
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def offences(root, sees):
    layers = list(sees)
    for layer in layers:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            name = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, included = match.groups()
                where = f"{name}:{number}: {included}"
                top = included.split("/", 1)[0]
                if bracket == '"' and ".." in included.split("/"):
                    yield f"{where}: climbs out of its folder"
                elif bracket == '"' and "/" in included and top in layers and top not in sees[layer]:
                    yield f"{where}: {layer}/ may not include {top}/"
                elif re.match(r"(SDL2/)?SDL", included) and not (
                        name.startswith("platform/sdl/") or layer == "tools"):
                    yield f"{where}: SDL belongs under platform/sdl/"
                elif layer == "rules" and re.match(r"platform/kit", included):
                    yield f"{where}: the rules do not know the kit"


def main():
    root = pathlib.Path(sys.argv[1])
    sees = {}
    for arg in sys.argv[2:]:
        layer, seen = arg.split("=", 1)
        sees[layer] = seen.split(",")
    found = list(offences(root, sees))
    for offence in found:
        print(offence, file=sys.stderr)
    if found:
        print(f"{len(found)} includes run against the layers (docs/architecture.md)",
              file=sys.stderr)
        return 1
    print(f"includes of {', '.join(sees)} run one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
