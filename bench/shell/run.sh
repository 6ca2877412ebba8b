#!/bin/sh
# Runs the start-up benchmark on a virtual X server of its own.
# Usage: bench/shell/run.sh [build folder, default build/release]
build=${1:-build/release}
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/vorn-bench-startup"
