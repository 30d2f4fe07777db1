#!/usr/bin/env bash
# Starts Zandorim on a virtual screen (Xvfb) and saves what the screen shows as a PNG, for a
# machine without a display:
#   scripts/show-on-xvfb.sh [SECONDS] [OUT.png]
# The program runs for SECONDS (default 3), then the screen is saved (default zandorim.png)
# and the program and the virtual screen are ended.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-3}
out=${2:-zandorim.png}
program=build/src/app/zandorim
[[ -x $program ]] || { echo "build first: ./dev test (or cmake --build build)" >&2; exit 1; }

frames=$(mktemp -d)
trap 'kill "$program_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$frames"' EXIT
display=:$((90 + RANDOM % 100))
# -fbdir keeps the screen in a file (XWD format) that we can read.
Xvfb "$display" -screen 0 1024x768x24 -fbdir "$frames" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
DISPLAY=$display XDG_RUNTIME_DIR=$frames "$program" >/dev/null 2>&1 &
program_pid=$!
sleep "$seconds"
python3 scripts/xwd-to-png.py "$frames/Xvfb_screen0" "$out"
echo "saved $out"
