#!/usr/bin/env bash
# Start-up time of Quorvel against a bare Qt Widgets window with about thirty controls: the time
# from launch until the main window is mapped, and until the tip of the day is mapped (the user
# answers it before working), interleaved round by round with the bare window on one virtual
# display. Quorvel starts as a user's later run does: data folder, settings and tips in place,
# the tip of the day opening at start.
# Usage: bench/startup-time.sh [BUILD_DIR] [ROUNDS]      (a Release build: ./run.sh --install)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-30}
if [ -z "${STARTUP_TIME_DISPLAY:-}" ]; then
    exec env STARTUP_TIME_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$rounds"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME/Documents/Quorvel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export FONTCONFIG_FILE=$build/fonts/fonts.conf
cp "$build/data/quorveltips.ini" "$HOME/Documents/Quorvel/"
printf '\n[Settings]\nCount=4\nInstDt=%d\n' "$((10#$(date +%y%m)))" >>"$HOME/Documents/Quorvel/quorveltips.ini"

# The watcher and the program on cores of their own, so that the program's start-up work after
# the window is mapped cannot delay the watcher's reading of the map.
measure() {
    taskset -c 0 "$build/bin/time-to-map" "$1" taskset -c 1 "${@:2}"
}
# One start of each first, so that both find the caches warm.
measure "Make an EAN bar code" "$build/bin/quorvel" >/dev/null
measure "Bare window" "$build/bin/bare-window" >/dev/null
measure "Tip of the Day" "$build/bin/quorvel" >/dev/null

: >"$work/quorvel" >"$work/tip" >"$work/bare"
for _ in $(seq "$rounds"); do
    measure "Make an EAN bar code" "$build/bin/quorvel" >>"$work/quorvel"
    measure "Bare window" "$build/bin/bare-window" >>"$work/bare"
    measure "Tip of the Day" "$build/bin/quorvel" >>"$work/tip"
done

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
q=$(median "$work/quorvel")
t=$(median "$work/tip")
b=$(median "$work/bare")
echo "rounds: $rounds, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Quorvel until the main window is mapped: median $q ms"
echo "Quorvel until the tip of the day is mapped: median $t ms"
echo "bare window until mapped: median $b ms"
awk -v q="$q" -v b="$b" 'BEGIN { printf "main window ratio: %.2f\n", q / b }'
awk -v t="$t" -v b="$b" 'BEGIN { printf "tip of the day ratio: %.2f\n", t / b }'
