#!/usr/bin/env bash
# session_smoke.sh: the real program on a display server of its own, as a desktop session runs it:
# it shows its window, keeps running, and ends with exit code 0 when the session sends SIGTERM.
# Usage: session_smoke.sh wayland path/to/brellwin path/to/weston
#        session_smoke.sh x11 path/to/brellwin path/to/Xvfb path/to/xwininfo
# Wayland: a headless weston and no X display at all, so Qt must take its Wayland plugin.
set -euo pipefail
kind=$1
prog=$(realpath "$2")
work=$(mktemp -d)
spid="" gpid=""
cleanup() {
    if [ -n "$gpid" ]; then kill -KILL "$gpid" 2>/dev/null || true; fi
    if [ -n "$spid" ]; then kill "$spid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in server game; do
        [ -s "$work/$log.log" ] && grep -v -- '->\|^\[.*\] [a-z_]*@' "$work/$log.log" | tail -20 | sed "s/^/  $log: /" >&2
    done
    exit 1
}
# shellcheck source-path=SCRIPTDIR source=poll.sh
. "$(dirname "${BASH_SOURCE[0]}")/poll.sh"

export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

case $kind in
wayland)
    weston=$3
    "$weston" --backend=headless-backend.so --socket=brellwin-smoke --idle-time=0 >"$work/server.log" 2>&1 &
    spid=$!
    poll 15 test -S "$XDG_RUNTIME_DIR/brellwin-smoke" || fail "weston did not start"
    export WAYLAND_DISPLAY=brellwin-smoke
    # The client's side of the protocol goes to the log: the window's title and app id.
    export WAYLAND_DEBUG=client
    shown() { grep -q 'xdg_toplevel@[0-9]*\.configure(' "$work/game.log" 2>/dev/null; }
    ;;
x11)
    xvfb=$3 xwininfo=$4
    "$xvfb" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
    spid=$!
    poll 15 test -s "$work/display" || fail "Xvfb did not start"
    DISPLAY=":$(head -1 "$work/display")"
    export DISPLAY
    shown() { "$xwininfo" -root -tree 2>/dev/null | grep -q '"Brellwin 1\.1a"'; }
    ;;
*) fail "unknown display server '$kind'" ;;
esac

"$prog" >"$work/game.log" 2>&1 &
gpid=$!
running() { kill -0 "$gpid" 2>/dev/null; }
poll 20 shown || fail "no window 'Brellwin 1.1a' was shown"
if [ "$kind" = wayland ]; then
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Brellwin 1\.1a")' "$work/game.log" || fail "the window's title is not 'Brellwin 1.1a'"
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org\.brellwin\.Brellwin")' "$work/game.log" ||
        fail "the window's app id is not the desktop entry's, org.brellwin.Brellwin"
fi
echo "$kind: the window is shown"

# A few seconds of play, then a second copy on the same display ends at once with 0.
sleep 3
running || fail "the game ended by itself"
locks=("$XDG_RUNTIME_DIR"/brellwin-*.lock)
[ -f "${locks[0]}" ] || fail "the game holds no lock on its display"
timeout 10 "$prog" >"$work/second.log" 2>&1 || fail "a second copy ended with $?"
running || fail "the second copy ended the first"

# The end of the session.
kill -TERM "$gpid"
ended() { ! running; }
poll 10 ended || fail "SIGTERM did not end the game within 10 s"
rc=0
wait "$gpid" || rc=$?
gpid=""
[ "$rc" -eq 0 ] || fail "SIGTERM ended the game with exit code $rc"
[ ! -e "${locks[0]}" ] || fail "the game left its lock behind"
echo "$kind: SIGTERM ended the game with exit code 0"
