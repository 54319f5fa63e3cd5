# shellcheck shell=bash
# poll.sh: sourced by the tests that drive the real program.
# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or time runs out.
poll() {
    local end=$((SECONDS + $1)); shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}
