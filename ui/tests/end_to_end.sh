#!/usr/bin/env bash
# end_to_end.sh: the real program in a real X server with no window manager: its window, the menus by
# key, the shepherd and a drag past the field's edge, the CPU beside a bare Qt window, the help beside the
# dialog, a window forced to 100 by 100, a refused second copy and Game/Exit.
# Usage: end_to_end.sh path/to/brellwin path/to/bare_window
set -euo pipefail
prog=$(realpath "$1")
bare=$(realpath "$2")
work=$(mktemp -d)
xpid="" gpid="" bpid=""
cleanup() {
    for p in $gpid $bpid $xpid; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; [ -f "$work/log" ] && sed 's/^/  brellwin: /' "$work/log" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=poll.sh
. "$(dirname "${BASH_SOURCE[0]}")/poll.sh"

# A display of our own, with the lock in a runtime folder of our own.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
poll 15 test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$prog" >"$work/log" 2>&1 &
gpid=$!

named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
found_window() { win=$(named '^Brellwin 1\.1a$'); [ -n "$win" ]; }
poll 15 found_window || fail "no window titled 'Brellwin 1.1a'"
echo "window $win"

title=$(xprop -id "$win" _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME(UTF8_STRING) = "Brellwin 1.1a"' ] || fail "title is $title"
# The ram's head, 32 by 32, as the window's icon.
xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "window has no 32 by 32 icon"

# With no window manager the window goes where it is told: away from the
# screen's edge, so that the pointer can leave it on every side.
xdotool windowmove --sync "$win" 300 200
geometry() {
    local info
    info=$(xwininfo -id "$win")
    width=$(awk '/ Width:/ {print $2}' <<<"$info")
    height=$(awk '/ Height:/ {print $2}' <<<"$info")
    left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
}
geometry
# Field: 450 by 350 below one row of menu bar.
[ "$width" -eq 450 ] || fail "window width $width, not 450"
bar=$((height - 350))
((bar > 10 && bar < 40)) || fail "window height $height leaves no 350-pixel field under one menu row"

# shot X Y W H: a screenshot of part of the window, in window coordinates.
shot() { import -window root -crop "$3x$4+$((left + $1))+$((top + $2))" +repage "$work/shot.png"; }
colours() { convert "$work/shot.png" -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' '; }
# sheep_free X Y W H: that part of the field shows only the field's green.
sheep_free() { shot "$1" $((bar + $2)) "$3" "$4"; [ "$(colours)" = "#008000 " ]; }

# The field holds only the game's colours, unsmoothed, with sheep on it after some ticks.
has_flock() { shot 0 "$bar" 450 350; c=$(colours); [[ "$c" == *"#008000"* && "$c" == *"#FFFF00"* && "$c" == *"#FFFFFF"* ]]; }
poll 10 has_flock || fail "field colours: $c"
for colour in $c; do
    case $colour in "#008000" | "#FFFFFF" | "#FFFF00" | "#FF0000") ;; *) fail "field has colour $colour" ;; esac
done

keys() {
    xdotool windowfocus --sync "$1"
    shift
    for k in "$@"; do xdotool key "$k"; sleep 0.2; done
}
# popup: the x of the open menu's window within the game's window, or nothing.
popup() {
    local p
    p=$(xdotool search --onlyvisible --pid "$gpid" --name '^brellwin$' 2>/dev/null | grep -vx "$win" | tail -1)
    [ -n "$p" ] && xdotool getwindowgeometry "$p" | awk -v l="$left" '/Position/ {split($2, a, ","); print a[1] - l}'
}
menu_at() { local x; x=$(popup); [ -n "$x" ] && (($1 <= x && x <= $2)); }
no_menu() { [ -z "$(popup)" ]; }

# Options by their access keys: 100 sheep at the highest speed.
keys "$win" alt+o s 0
keys "$win" alt+o p v
poll 5 no_menu || fail "choosing an option left a menu open"

# The keyboard: F10 opens the first menu; Right and Left go to the next and back.
keys "$win" F10
poll 5 menu_at 0 30 || fail "F10 opened no menu under Game"
game_x=$(popup)
xdotool key Right
poll 5 menu_at $((game_x + 20)) 200 || fail "Right did not move to the Options menu"
xdotool key Left
poll 5 menu_at 0 30 || fail "Left did not move back to the Game menu"
xdotool key Escape Escape
poll 5 no_menu || fail "Escape did not close the menu"

# The shepherd: the flock clears the place where the pointer rests.
xdotool mousemove --window "$win" 330 $((bar + 175))
poll 15 sheep_free 305 150 50 50 || fail "no sheep-free place round the pointer"
echo "the flock keeps away from the pointer"

# CPU: the game and a bare window that repaints one square every 50 ms, side by side.
"$bare" >/dev/null 2>&1 &
bpid=$!
bare_up() { [ -n "$(named '^Brellwin bare window$')" ]; }
poll 15 bare_up || fail "the bare window did not come up"
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
g0=$(ticks "$gpid") b0=$(ticks "$bpid") t0=$(date +%s.%N)
sleep 10
g1=$(ticks "$gpid") b1=$(ticks "$bpid") t1=$(date +%s.%N)
kill "$bpid"
bpid=""
awk -v g=$((g1 - g0)) -v b=$((b1 - b0)) -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" 'BEGIN {
    s = t1 - t0; gp = 100 * g / hz / s; bp = 100 * b / hz / s
    ratio = bp > 0 ? sprintf("%.2f", gp / bp) : "-"
    printf "CPU over %.1f s, 100 sheep: game %.2f%%, bare window %.2f%%, ratio %s\n", s, gp, bp, ratio
}'

# A drag begun over the field goes on past its edge: held just left of the
# field, the pointer clears the field's left edge; the place it left fills up
# no matter.
xdotool mousemove --window "$win" 330 $((bar + 175)) mousedown 1
xdotool mousemove $((left - 5)) $((top + bar + 175))
poll 15 sheep_free 20 125 50 100 || fail "the drag past the left edge did not reach the game"
xdotool mouseup 1
echo "a drag past the field's edge herds the flock"

# The help and the dialog together: the dialog blocks the game's window only.
keys "$win" alt+h i
help=""
found_help() { help=$(named '^Brellwin Help - How to play$'); [ -n "$help" ]; }
poll 10 found_help || fail "Help/Index showed no help at How to play"
keys "$win" alt+h a
dialog=""
found_dialog() { dialog=$(named '^Brellwin Dialog$'); [ -n "$dialog" ]; }
poll 10 found_dialog || fail "Help/About showed no dialog"
keys "$help" Escape
help_closed() { [ -z "$(named '^Brellwin Help')" ]; }
poll 5 help_closed || fail "Escape did not close the help while the dialog was open"
[ -n "$(named '^Brellwin Dialog$')" ] || fail "the dialog closed with the help"
keys "$dialog" Return
dialog_closed() { [ -z "$(named '^Brellwin Dialog$')" ]; }
poll 5 dialog_closed || fail "Enter did not close the dialog"

# Forced to 100 by 100, the window comes back with a 200 by 200 field under
# two rows of menu bar: the status item has a row of its own.
xdotool windowsize "$win" 100 100
field_of_200() { geometry; [ "$width" -eq 200 ] && [ "$height" -eq $((200 + 2 * bar)) ]; }
poll 5 field_of_200 || fail "a window forced to 100 by 100 became ${width}x${height}, not 200x$((200 + 2 * bar))"
shot 0 $((height - 200)) 16 1
[ "$(colours)" = "#008000 " ] || fail "the field's top row is not green"
shot 0 $((height - 201)) 16 1
[ "$(colours)" != "#008000 " ] || fail "the field is taller than 200"
echo "a window forced to 100x100 shows a 200x200 field"

# A second copy on the same display ends at once, with 0, and shows nothing.
count() { xdotool search --onlyvisible --name '^Brellwin' 2>/dev/null | wc -l; }
before=$(count)
start=$SECONDS
timeout 10 "$prog" >"$work/second.log" 2>&1 &
spid=$!
while kill -0 "$spid" 2>/dev/null; do
    [ "$(count)" -eq "$before" ] || fail "a window appeared while the second copy ran"
    sleep 0.05
done
rc=0
wait "$spid" || rc=$?
[ "$rc" -eq 0 ] || fail "second copy exited with $rc"
((SECONDS - start < 5)) || fail "second copy took $((SECONDS - start)) s"
[ "$(count)" -eq "$before" ] || fail "window count changed after the second copy"
kill -0 "$gpid" || fail "the first copy died"

# Game/Exit: Alt+G, then X.
keys "$win" alt+g x
exited() { ! kill -0 "$gpid" 2>/dev/null; }
poll 10 exited || fail "Game/Exit did not end the program"
rc=0
wait "$gpid" || rc=$?
gpid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"
echo "end to end: every check passed"
