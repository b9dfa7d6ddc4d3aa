#!/usr/bin/env bash
# A sound output that stalls (SDL's disk driver writing into a FIFO whose
# reader has stopped) does not hold the quit: after Escape, and after SIGTERM,
# the program waits a bounded time for the audio thread, then ends with its
# message and status 101, within 10 s of the quit and within 300 MB of memory.
source "$(dirname "$0")/headless.bash"
build=$(cd "$1" && pwd)
start_headless

# Each round has output files of its own, so no wait can read the last round's.
for quit in Escape SIGTERM; do
    mkfifo "$SCRATCH/sound"
    cat "$SCRATCH/sound" >/dev/null &
    reader=$!
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SCRATCH/sound" \
        "$build/measured_run" "$SCRATCH/usage" 60 "$build/veld" \
        >"$SCRATCH/$quit.out" 2>"$SCRATCH/$quit.err" &
    game=$!
    wait_for_line "$SCRATCH/$quit.out" "Initializing game took .*"
    kill -STOP "$reader"
    sleep 1  # the FIFO fills and the audio thread's next write blocks
    start=$(date +%s%N)
    if [ "$quit" = Escape ]; then press Escape; else kill -TERM "$game"; fi
    wait "$game"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    kill -KILL "$reader"
    wait "$reader" 2>/dev/null || true
    rm "$SCRATCH/sound"
    # The whole run, start included, within the runner's 60 s; the quit within 10 s.
    expect_bounded "$quit with the sound stalled" "$SCRATCH/usage" 101 60 300
    [ "$ms" -le 10000 ] || { echo "$quit: the program ended $ms ms after it"; exit 1; }
    echo "$quit: ended $ms ms after it"
    expect_equal "$quit: message" "$(ours "$SCRATCH/$quit.err")" "The audio output did not stop within 3 seconds :("
done
