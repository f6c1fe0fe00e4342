#!/usr/bin/env bash
# real_window.sh GAME: opens the game in a window on a display of its own, drags the mouse, and closes it.
set -euo pipefail
game=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Every wait lasts as long as the game takes, however busy the machine, but the test ends before ctest would stop it.
deadline=$((SECONDS + 150))
log=/dev/null  # The stderr of the game that the test is waiting on,
watched=""     # and its process, which is to stay up meanwhile.
damaged=""     # Once the test blocks the saves: where the game would set aside those it then read and found damaged.
fail() {
    printf '%s\n' "$@" >&2
    # Whichever wait it was, a save that the game read after it was blocked is the likely cause.
    if [ -n "$damaged" ] && [ -n "$(ls -A "$damaged" 2>/dev/null)" ]; then
        echo "The game read saves after they were blocked, and set them aside as damaged:" >&2
        ls -A "$damaged" >&2
    elif [ -n "$damaged" ]; then
        echo "The game set no save aside as damaged." >&2
    fi
    echo "The game's log, $log:" >&2
    [ -s "$log" ] && cat "$log" >&2 || echo "(empty)" >&2
    exit 1
}
# wait_for WHAT COMMAND...: until COMMAND succeeds. Fails, naming WHAT, if the watched game ends first or time is up.
wait_for() {
    local what=$1
    shift
    until "$@"; do
        if [ -n "$watched" ] && ! kill -0 "$watched" 2>/dev/null; then
            "$@" && return
            fail "the game ended while the test waited for $what"
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}
# play NAME OPTIONS...: starts the game, with its stderr in NAME.log, and watches it.
play() {
    log=$scratch/$1.log
    shift
    "$game" "$@" 2>"$log" &
    running=$!
    watched=$running
}
# closed WHY: waits for the game to end, as it should now, and puts its exit code in $code.
has_ended() { ! kill -0 "$running" 2>/dev/null; }
closed() {
    watched=""
    wait_for "the game to end once $1" has_ended
    code=0
    wait "$running" || code=$?
}

# refuses MESSAGE COMMAND...: the game ends at once, saying MESSAGE on stderr alone, as where no display can show a box.
refuses() {
    local message=$1 code=0 log=$scratch/error.log
    shift
    timeout 60 "$@" 2>"$log" || code=$?
    [ "$code" != 0 ] && [ "$code" != 124 ] && grep -q -- "$message" "$log" ||
        fail "not refused with '$message' (exit code $code): $*"
}
refuses "display" env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$scratch/data"
refuses "--no-such-option" "$game" --no-such-option

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 3>"$scratch/display" 2>/dev/null &
watched=$!
wait_for "the display" test -s "$scratch/display"
watched=""
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY SDL_AUDIODRIVER=none
unset WAYLAND_DISPLAY

find_window() { xdotool search --onlyvisible --name "Second Helpings" >"$scratch/window" 2>/dev/null; }
# The box that a game which cannot go on shows: a window with the game's title and no class. xdotool does not find it.
find_box() { xwininfo -root -tree | awk '/"Second Helpings": \(\)/ { print $1 }' >"$scratch/box" && test -s "$scratch/box"; }
# refused_in_a_box MESSAGE COMMAND...: the game says MESSAGE on stderr and in a box, and ends once the box is closed.
refused_in_a_box() {
    local message=$1 log=$scratch/error.log watched running code
    shift
    "$@" 2>"$log" &
    running=$!
    watched=$running
    wait_for "the box saying '$message'" find_box
    xdotool key --window "$(cat "$scratch/box")" Return 2>/dev/null
    closed "its box was closed"
    [ "$code" = 1 ] && grep -q -- "$message" "$log" || fail "not refused with '$message' (exit code $code): $*"
}
touch "$scratch/a-file"
refused_in_a_box "cannot write" "$game" --data-dir "$scratch/a-file/below-it"
# Where the box could not be seen it would wait for ever, so drivers that show nothing get none.
for driver in offscreen dummy; do
    refuses "cannot write" env SDL_VIDEODRIVER=$driver "$game" --data-dir "$scratch/a-file/below-it"
done

# stored FILE KEY: the value under KEY in one of the typed store's files, {"keys":[...],"values":[...]}.
stored() {
    local keys values i
    IFS=, read -ra keys <<<"$(sed -n 's/.*"keys":\[\([^]]*\)].*/\1/p' "$1" 2>/dev/null)"
    IFS=, read -ra values <<<"$(sed -n 's/.*"values":\[\([^]]*\)].*/\1/p' "$1" 2>/dev/null)"
    for i in "${!keys[@]}"; do
        [ "${keys[$i]}" != "$2" ] || { echo "${values[$i]:-}" && return; }
    done
    return 1
}
# A restaurant that opens for the first time notes so at once, in OpenedRestaurants (110).
has_opened() { [ "$(stored "$1/dataInt1.dat" 110 || echo 0)" -gt 0 ]; }
has_money() { [ "$(stored "$scratch/data/dataLong1.dat" 0 || echo 0)" -gt 0 ]; }

# A game that is not asked for its log prints none, as it opens a restaurant and as it closes, and holds its folder.
play quiet --data-dir "$scratch/quiet" --seed 1
wait_for "the juice bar to open" has_opened "$scratch/quiet"
refused_in_a_box "another copy" "$game" --data-dir "$scratch/quiet"
kill -TERM "$running"
closed "it was asked to close"
[ "$code" = 0 ] || fail "the game did not close cleanly (exit code $code)"
! grep -Eq '^\[(Info|Warning|Error|Fault)\]' "$log" || fail "the game faulted, or printed its log unasked"

play first --data-dir "$scratch/data" --seed 1 --verbose
wait_for "the window" find_window
window=$(head -n 1 "$scratch/window")
# The first thing that the tutorial points at is a pile of cash, to the right of the player and a little further back.
# It drops in a few seconds into play and can be taken only once it has landed, which it has by the first save, 4 s
# into play, as that writes the list of the game's records. The player then runs at it while the finger is down.
wait_for "the first save" test -f "$scratch/data/gameStateKeys.dat"
xdotool mousemove --window "$window" 270 700 mousedown 1 sleep 0.1 mousemove_relative -- 70 -33
wait_for "the player to take the cash" has_money
xdotool mouseup 1
kill -TERM "$running"
closed "it was asked to close"
[ "$code" = 0 ] || fail "the game did not close cleanly (exit code $code)"
! grep -q '^\[Fault\]' "$log" || fail "the game faulted"
has_money || fail "the cash is not in the save"
grep -qs '"tutorialStepIndex":[1-9]' "$scratch"/data/gs-*.json || fail "the tutorial's next step is not in the save"

# A game that cannot save says so over its window, which stays until the box is closed.
play last --data-dir "$scratch/data" --seed 1 --verbose
wait_for "the window" find_window
window=$(head -n 1 "$scratch/window")
# Each scene reads the saves as it opens, and would set aside a folder in a file's place as damaged. The restaurant's
# game handler logs its first line once the scene is open, and so once all of its saves have been read.
wait_for "the restaurant to open" grep -q '^\[Info\] ApplicationLogs$' "$log"
# A folder that holds something cannot be renamed over, so every write of these files fails. The game may put a file
# back between the two steps, as it is still saving.
damaged=$scratch/data/damaged
for file in "$scratch"/data/*.dat "$scratch"/data/gs-*.json; do
    until mkdir -p "$file/in-the-way" 2>/dev/null; do rm -f "$file"; done
done
kill -TERM "$running"
wait_for "the box saying that the progress could not be saved" find_box
xprop -id "$(cat "$scratch/box")" WM_TRANSIENT_FOR | grep -q "$(printf '# 0x%x$' "$window")" || fail "the box is not the window's"
xdotool search --onlyvisible --name "Second Helpings" | grep -qx "$window" || fail "the window went before the box"
[ -z "$(ls -A "$damaged" 2>/dev/null)" ] || fail "the game read saves after they were blocked"
xdotool key --window "$(cat "$scratch/box")" Return 2>/dev/null
closed "its box was closed"
[ "$code" = 1 ] && grep -q "could not be saved" "$log" || fail "closed unsaved without saying so (exit code $code)"
! grep -q '^\[Fault\]' "$log" || fail "the game faulted"
