#!/usr/bin/env bash
# remade_folder.sh DEV [TRIES]: deletes the data folder of a game that plays, and makes it anew, empty, a moment later,
# as the saving notice invites the player to, at a different pair of moments in each try. Each time the game takes the
# new folder: it never calls it another's, it ends with 0, and the folder then holds its whole save.
set -euo pipefail
dev=$1
tries=${2:-100}
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Some 600 s of play, a few real seconds. A pass of the saves comes every 4 s of play, some 30 ms here.
play_seconds=600
failed=0
missed=0
for ((try = 0; try < tries; try++)); do
    data=$scratch/data
    log=$scratch/game.log
    rm -rf "$data"
    "$dev" run --autoplay --scene Buffet --seconds "$play_seconds" --seed "$try" --data-dir "$data" --verbose \
        >/dev/null 2>"$log" &
    game=$!
    until [ -f "$data/gameStateKeys.dat" ] || ! kill -0 "$game" 2>/dev/null; do sleep 0.01; done
    # Up to half a second into play, then away for up to 0.3 s: both over many passes, and spread unevenly over them.
    sleep "$(printf '0.%03d' $((try * 37 % 500)))"
    # The game may write into its folder while it is deleted, which rm then finds not empty.
    until rm -rf "$data" 2>/dev/null; do :; done
    sleep "$(printf '0.%03d' $((try * 53 % 300)))"
    mkdir "$data"
    # A game that ended before the folder came back could not save, and rightly says so.
    if ! kill -0 "$game" 2>/dev/null; then
        missed=$((missed + 1))
        wait "$game" || true
        continue
    fi
    code=0
    wait "$game" || code=$?
    why=""
    if grep -q 'is no longer the folder' "$log"; then
        why="it called the new folder another's"
    elif [ "$code" != 0 ]; then
        why="it ended with $code"
    elif [ ! -f "$data/dataLong1.dat" ] || [ ! -f "$data/gameStateKeys.dat" ]; then
        why="the new folder lacks the save"
    fi
    if [ -n "$why" ]; then
        failed=$((failed + 1))
        echo "try $try: $why" >&2
        grep -E 'SaveFolder|saved' "$log" | tail -n 5 >&2 || true
    fi
done
echo "$failed of $tries tries failed; in $missed the game had ended before the folder came back"
[ "$failed" = 0 ] && [ "$missed" -lt $((tries / 10 + 1)) ]
