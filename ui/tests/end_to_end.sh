#!/usr/bin/env bash
# end_to_end.sh: the real program in a real X server: its window, the pointer, a menu by its
# access key, the field's colours, a refused second copy and Game/Exit.
# Usage: end_to_end.sh path/to/brellwin
set -euo pipefail
prog=$(realpath "$1")
work=$(mktemp -d)
xpid="" gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; [ -f "$work/log" ] && sed 's/^/  brellwin: /' "$work/log" >&2; exit 1; }
# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or time runs out.
poll() {
    local end=$((SECONDS + $1)); shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# A display of our own, with the lock in a runtime folder of our own.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
poll 15 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$prog" >"$work/log" 2>&1 &
gpid=$!

main_window() { xdotool search --onlyvisible --name '^Brellwin 1\.1a$' 2>/dev/null | head -1; }
found_window() { win=$(main_window); [ -n "$win" ]; }
poll 15 found_window || fail "no window titled 'Brellwin 1.1a'"
echo "window $win"

title=$(xprop -id "$win" _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME(UTF8_STRING) = "Brellwin 1.1a"' ] || fail "title is $title"

# The ram's head, 32 by 32, as the window's icon.
xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "window has no 32 by 32 icon"

# Field: 450 by 350 below the menu bar.
info=$(xwininfo -id "$win")
width=$(awk '/ Width:/ {print $2}' <<<"$info")
height=$(awk '/ Height:/ {print $2}' <<<"$info")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
[ "$width" -eq 450 ] || fail "window width $width, not 450"
bar=$((height - 350))
((bar > 10 && bar < 60)) || fail "window height $height leaves no 350-pixel field under a menu bar"

# pixel X Y: the screen's colour at window coordinates, as ImageMagick writes it.
pixel() {
    import -window root -crop "1x1+$((left + $1))+$((top + $2))" +repage "$work/p.png"
    convert "$work/p.png" -format '%[pixel:p{0,0}]' info:
}
is_green() { [ "$(pixel "$1" "$2")" = "srgb(0,128,0)" ]; }
not_green() { ! is_green "$1" "$2"; }

# The field holds only the game's colours, unsmoothed, with sheep on it after some ticks.
field_colours() {
    import -window "$win" -crop "450x350+0+$bar" +repage "$work/field.png"
    convert "$work/field.png" -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort | tr '\n' ' '
}
has_flock() { colours=$(field_colours); [[ "$colours" == *"#008000"* && "$colours" == *"#FFFF00"* && "$colours" == *"#FFFFFF"* ]]; }
poll 10 has_flock || fail "field colours: $colours"
for c in $colours; do
    case $c in "#008000" | "#FFFFFF" | "#FFFF00" | "#FF0000") ;; *) fail "field has colour $c" ;; esac
done

# The shepherd: over the field, then dragged off its left edge.
xdotool mousemove --window "$win" 225 $((bar + 175))
xdotool mousemove --window "$win" 100 $((bar + 100)) mousedown 1 mousemove --window "$win" 0 $((bar + 100))
xdotool mousemove 0 0 mouseup 1 mousemove --window "$win" 300 $((bar + 300))

# Game menu by its access key: its popup covers the field below "Game".
xdotool windowfocus --sync "$win"
poll 5 is_green 30 $((bar + 30)) || fail "field under the Game menu is not green to start with"
xdotool key alt+g
poll 5 not_green 30 $((bar + 30)) || fail "Alt+G opened no menu"
xdotool key Escape Escape
poll 5 is_green 30 $((bar + 30)) || fail "Escape did not close the menu"

# A second copy on the same display ends at once, with 0, and shows nothing.
start=$SECONDS
timeout 10 "$prog" >"$work/second.log" 2>&1 || fail "second copy exited with $?"
((SECONDS - start < 5)) || fail "second copy took $((SECONDS - start)) s"
count=$(xdotool search --name '^Brellwin' 2>/dev/null | wc -l)
before=$count
sleep 0.2
[ "$(xdotool search --name '^Brellwin' 2>/dev/null | wc -l)" -eq "$before" ] || fail "window count changed"
[ "$(xdotool search --onlyvisible --name '^Brellwin 1\.1a$' | wc -l)" -eq 1 ] || fail "more than one main window"
kill -0 "$gpid" || fail "the first copy died"

# Game/Exit: Alt+G, then X.
xdotool windowfocus --sync "$win"
xdotool key alt+g
poll 5 not_green 30 $((bar + 30)) || fail "Alt+G opened no menu the second time"
xdotool key x
exited() { ! kill -0 "$gpid" 2>/dev/null; }
poll 10 exited || fail "Game/Exit did not end the program"
rc=0
wait "$gpid" || rc=$?
gpid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"
echo "end to end: every check passed"
