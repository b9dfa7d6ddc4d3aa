#!/usr/bin/env bash
# An output that fails under the running game (SDL's disk driver writing to a
# full device) ends the audio thread with its message; the game's next frame
# then fails to send and the program stops with the failure status.
source "$(dirname "$0")/headless.bash"
build=$1
start_headless

status=0
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/full \
  timeout 60 "$build/veld" >"$SCRATCH/stdout" 2>"$SCRATCH/stderr" || status=$?
expect_equal "exit status" "$status" 101
expected=$'err: the audio device is no longer available\nUnexpected error result: sending on a closed channel'
expect_equal "the last messages" "$(tail -n 2 "$SCRATCH/stderr")" "$expected"
