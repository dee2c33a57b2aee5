#!/usr/bin/env bash
# Runs a test program on a virtual X display with openbox managing its windows, for the tests
# that only a window manager can answer: frames, placement, stacking. Offscreen windows have no
# frame and no stacking order.
# With --bare, the display has no window manager at all (QUORVEL_TEST_BARE_X=1 tells the test).
# Usage: under_openbox.sh [--bare] PROGRAM [ARGS...]        (starts its own display with xvfb-run)
set -euo pipefail
if [ -z "${UNDER_OPENBOX_DISPLAY:-}" ]; then
    exec env UNDER_OPENBOX_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
# Full stacks for the leak check, so that the suppressions can tell Qt's platform objects apart.
if [ -n "${ASAN_OPTIONS+x}" ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
fi
if [ "${1:-}" = "--bare" ]; then
    shift
    QUORVEL_TEST_BARE_X=1 QT_QPA_PLATFORM=xcb exec "$@"
fi

work=$(mktemp -d)
trap 'kill "${wm:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
# openbox's own files (its session, its cache) in a scratch home.
HOME=$work XDG_CONFIG_HOME=$work/.config XDG_CACHE_HOME=$work/.cache \
    openbox --startup "touch $work/ready" >"$work/openbox.log" 2>&1 &
wm=$!
# Up when it has run its start-up command and announces itself on the root window.
for _ in $(seq 200); do
    if [ -e "$work/ready" ] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    sleep 0.05
done
if ! [ -e "$work/ready" ]; then
    echo "under_openbox: openbox did not come up" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi
QT_QPA_PLATFORM=xcb "$@"
