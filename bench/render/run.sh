#!/usr/bin/env bash
# Runs the frame benchmark in a virtual X server, so SDL's renderer draws with OpenGL on Mesa's
# software rasteriser (the same on every machine without a GPU).
#   bench/render/run.sh [build folder]      default: build/release
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build/release}"
work="$(mktemp -d)"
trap '"$here/../../tests/display/xvfb.sh" stop "$work"; rm -rf "$work"' EXIT
"$here/../../tests/display/xvfb.sh" start "$work" >/dev/null
DISPLAY="$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl SDL_RENDER_BATCHING=1 \
  LIBGL_ALWAYS_SOFTWARE=1 "$build/bin/vorn-bench-render"
