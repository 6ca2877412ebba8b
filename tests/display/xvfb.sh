#!/usr/bin/env bash
# Starts or stops the virtual X server that window tests draw on.
#   xvfb.sh start DIR   start Xvfb on a free display; DIR/display holds ":N", DIR/pid its pid
#   xvfb.sh stop DIR    stop the server started with DIR
# Xvfb picks the display number itself (-displayfd), so several builds can run window tests at
# the same time without agreeing on numbers.
set -euo pipefail
cmd="$1"
dir="$2"
mkdir -p "$dir"

stop() {
  if [[ -f "$dir/pid" ]]; then
    pid="$(cat "$dir/pid")"
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/pid"
  fi
  rm -f "$dir/display"
}

case "$cmd" in
  start)
    stop
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }
    : >"$dir/number"
    # Detached from the test's output pipes, so the test ends while the server keeps running.
    # Backing store lets a test ask the server to keep a window's pixels while the windows of
    # tests running beside it cover it.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset +bs \
      3>"$dir/number" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 100); do
      if [[ -s "$dir/number" ]] && grep -q '^[0-9]' "$dir/number"; then
        echo ":$(tr -dc '0-9' <"$dir/number")" >"$dir/display"
        echo "Xvfb running on $(cat "$dir/display") (pid $(cat "$dir/pid"))"
        exit 0
      fi
      kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
      sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2 || true
    stop
    exit 1
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: xvfb.sh start|stop DIR" >&2
    exit 2
    ;;
esac
