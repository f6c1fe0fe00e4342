#!/usr/bin/env bash
# real_window.sh GAME: opens the game in a window on a display of its own, drags the mouse, and closes it.
set -euo pipefail
game=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; cat "$scratch/log" >&2; exit 1; }
wait_for() { for _ in $(seq 100); do "$@" && return; sleep 0.2; done; fail "timed out waiting for: $*"; }
touch "$scratch/log"

refuses() {
    local message=$1
    shift
    ! "$@" 2>"$scratch/error" && grep -q -- "$message" "$scratch/error" || fail "not refused with '$message': $*"
}
refuses "display" env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$scratch/data"
refuses "cannot write" "$game" --data-dir "$scratch/log/below-a-file"
refuses "--no-such-option" "$game" --no-such-option

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$scratch/display" 2>/dev/null &
wait_for test -s "$scratch/display"
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY SDL_AUDIODRIVER=none
unset WAYLAND_DISPLAY

"$game" --data-dir "$scratch/data" --seed 1 2>"$scratch/log" &
running=$!
wait_for xdotool search --onlyvisible --name "Second Helpings" >"$scratch/window"
window=$(head -n 1 "$scratch/window")
wait_for test -f "$scratch/data/dataLong1.dat"
refuses "another copy" "$game" --data-dir "$scratch/data"

# The first thing that the tutorial points at is a pile of cash, to the right of the player and a little further back.
drag() { xdotool mousemove --window "$window" 270 700 mousedown 1 sleep 0.1 mousemove_relative -- "$@" sleep 0.7 mouseup 1; }
has_taken_the_cash() {
    drag 70 -33
    drag -70 33
    grep -qs '"tutorialStepIndex":[1-9]' "$scratch"/data/gs-*.json
}
wait_for has_taken_the_cash

kill -TERM "$running"
wait "$running" || fail "the game did not close cleanly"
! grep -Eq '^\[(Info|Warning|Error|Fault)\]' "$scratch/log" || fail "the game faulted, or printed its log"
grep -q '"values":\[.*[1-9]' "$scratch/data/dataLong1.dat" || fail "the cash is not in the save"
