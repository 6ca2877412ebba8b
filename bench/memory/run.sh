#!/usr/bin/env bash
# The game's memory in a room while an ant walks at random: a scripted run in a window under a
# virtual X server (the dummy audio driver, so speech, effects and music really load), sampled
# once a second. Prints seconds, RSS, peak RSS and private memory (Private_Clean +
# Private_Dirty of smaps_rollup) in KB, and the thread count.
#   bench/memory/run.sh ROOM.vpk [ticks] [build folder]     default: 60000 ticks, build/release
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
room="$1"
ticks="${2:-60000}"
build="${3:-$here/../../build/release}"
work="$(mktemp -d)"
trap '"$here/../../tests/display/xvfb.sh" stop "$work"; rm -rf "$work"' EXIT
"$here/../../tests/display/xvfb.sh" start "$work" >/dev/null
# Arrow presses of a few ticks, now and then the next ant (Tab); the same every run.
awk -v ticks="$ticks" 'BEGIN {
  srand(7); split("200 203 205 208", keys, " "); t = 10
  while (t < ticks) {
    k = keys[int(rand() * 4) + 1]; print t " key down " k; print t + 6 " key up " k
    t += 10 + int(rand() * 21)
    if (rand() < 0.05) { print t " key down 15"; print t + 1 " key up 15"; t += 3 }
  }
  print t " quit" }' >"$work/walk.txt"
DISPLAY="$(cat "$work/display")" SDL_AUDIODRIVER=dummy \
  "$build/bin/vorn" --room "$room" --window --script "$work/walk.txt" >/dev/null 2>&1 &
pid=$!
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  if [ -r "/proc/$pid/smaps_rollup" ]; then
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    private=$(awk '/^Private_(Clean|Dirty)/ {s += $2} END {print s}' "/proc/$pid/smaps_rollup" \
      2>/dev/null || true)
    threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    echo "$(($(date +%s) - start)) $rss $hwm $private $threads"
  fi
  sleep 1
done
wait "$pid"
