#!/usr/bin/env bash
# real_window.sh GAME: opens the game in a window on a display of its own, drags the mouse, and closes it.
set -euo pipefail
game=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; cat "$scratch/log" >&2; exit 1; }
wait_for() { for _ in $(seq 100); do "$@" && return; sleep 0.2; done; fail "timed out waiting for: $*"; }
touch "$scratch/log"

# refuses MESSAGE COMMAND...: the game ends at once, saying MESSAGE on stderr alone, as where no display can show a box.
refuses() {
    local message=$1 code=0
    shift
    timeout 20 "$@" 2>"$scratch/error" || code=$?
    [ "$code" != 0 ] && [ "$code" != 124 ] && grep -q -- "$message" "$scratch/error" ||
        fail "not refused with '$message' (exit code $code): $*"
}
refuses "display" env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$scratch/data"
refuses "--no-such-option" "$game" --no-such-option

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 3>"$scratch/display" 2>/dev/null &
wait_for test -s "$scratch/display"
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY SDL_AUDIODRIVER=none
unset WAYLAND_DISPLAY

# The box that a game which cannot go on shows: a window with the game's title and no class. xdotool does not find it.
find_box() { xwininfo -root -tree | awk '/"Second Helpings": \(\)/ { print $1 }' >"$scratch/box" && test -s "$scratch/box"; }
# refused_in_a_box MESSAGE COMMAND...: the game says MESSAGE on stderr and in a box, and ends once the box is closed.
refused_in_a_box() {
    local message=$1 code=0
    shift
    "$@" 2>"$scratch/error" &
    local refused=$!
    wait_for find_box
    xdotool key --window "$(cat "$scratch/box")" Return 2>/dev/null
    wait "$refused" || code=$?
    [ "$code" = 1 ] && grep -q -- "$message" "$scratch/error" || fail "not refused with '$message' (exit code $code): $*"
}
refused_in_a_box "cannot write" "$game" --data-dir "$scratch/log/below-a-file"
# Where the box could not be seen it would wait for ever, so drivers that show nothing get none.
for driver in offscreen dummy; do
    refuses "cannot write" env SDL_VIDEODRIVER=$driver "$game" --data-dir "$scratch/log/below-a-file"
done

"$game" --data-dir "$scratch/data" --seed 1 2>"$scratch/log" &
running=$!
wait_for xdotool search --onlyvisible --name "Second Helpings" >"$scratch/window"
window=$(head -n 1 "$scratch/window")
wait_for test -f "$scratch/data/dataLong1.dat"
refused_in_a_box "another copy" "$game" --data-dir "$scratch/data"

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

# A game that cannot save says so over its window, which stays until the box is closed.
"$game" --data-dir "$scratch/data" --seed 1 2>"$scratch/log" &
running=$!
wait_for xdotool search --onlyvisible --name "Second Helpings" >"$scratch/window"
window=$(head -n 1 "$scratch/window")
# A folder that holds something cannot be renamed over, so every write of these files fails. The game may put a file
# back between the two steps, as it is still saving.
for file in "$scratch"/data/*.dat "$scratch"/data/gs-*.json; do
    until mkdir -p "$file/in-the-way" 2>/dev/null; do rm -f "$file"; done
done
kill -TERM "$running"
wait_for find_box
xprop -id "$(cat "$scratch/box")" WM_TRANSIENT_FOR | grep -q "$(printf '# 0x%x$' "$window")" || fail "the box is not the window's"
xdotool search --onlyvisible --name "Second Helpings" | grep -qx "$window" || fail "the window went before the box"
xdotool key --window "$(cat "$scratch/box")" Return 2>/dev/null
code=0
wait "$running" || code=$?
[ "$code" = 1 ] && grep -q "could not be saved" "$scratch/log" || fail "closed unsaved without saying so (exit code $code)"
