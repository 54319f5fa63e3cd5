#!/usr/bin/env bash
# sound_server.sh: runs a test program beside a sound server of its own: PulseAudio with one null sink, its own
# runtime folder and socket, and parec recording the sink's monitor into a file that the program reads; the
# program is told the server's process, so that it may end it.
# Usage: sound_server.sh path/to/pulseaudio path/to/pactl path/to/parec program [arguments...]
set -euo pipefail
pulseaudio=$1 pactl=$2 parec=$3
shift 3
work=$(mktemp -d)
spid="" rpid=""
cleanup() {
    for p in $rpid $spid; do kill "$p" 2>/dev/null || true; done
    for p in $rpid $spid; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; [ -f "$work/pulse.log" ] && sed 's/^/  pulseaudio: /' "$work/pulse.log" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=poll.sh
. "$(dirname "${BASH_SOURCE[0]}")/poll.sh"

# Nothing of the machine's own sound: a home, a runtime folder and a socket of our own.
mkdir -m 700 "$work/home" "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/config"
export PULSE_SERVER="unix:$work/run/native"
unset PULSE_SINK PULSE_SOURCE
# The sink at the synthesizer's own rate and format, so that nothing is converted.
"$pulseaudio" -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes --log-target=stderr \
    --load="module-null-sink sink_name=brellwin_null rate=48000 channels=2 format=s16le" \
    --load="module-native-protocol-unix socket=$work/run/native auth-anonymous=1" \
    -F /dev/null 2>"$work/pulse.log" &
spid=$!
server_up() { "$pactl" info >/dev/null 2>&1; }
poll 20 server_up || fail "the sound server did not start"

"$parec" --device=brellwin_null.monitor --format=s16le --rate=48000 --channels=2 --raw --latency-msec=10 \
    >"$work/capture.raw" 2>"$work/parec.log" &
rpid=$!
recording() { [ -n "$("$pactl" list short source-outputs 2>/dev/null)" ]; }
poll 20 recording || fail "parec did not start recording"

BRELLWIN_CAPTURE="$work/capture.raw" BRELLWIN_SOUND_SERVER="$spid" "$@"
