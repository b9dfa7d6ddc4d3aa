# A stretch of real play under Xvfb with lavapipe and the validation layer:
# walking, jumping and the colour keys sent as X key events, then Escape.
# No validation report but information, nothing on standard error (so no sanitizer report in
# the sanitized build), sound heard, status 0. VELD_PLAY_SECONDS sets the
# length (default 15).
source "$(dirname "$0")/headless.bash"
build=$1
seconds=${VELD_PLAY_SECONDS:-15}
start_headless
validate
out=$SCRATCH/out err=$SCRATCH/err sound=$SCRATCH/sound.f32

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" \
    timeout $((seconds + 180)) "$build/veld" >"$out" 2>"$err" &
pid=$!
wait_for_line "$out" "Initializing game took .*" 120

hold() {  # KEY SECONDS: holds a key down, with the game running on
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
    kill -0 "$pid" 2>/dev/null || break
    hold Right 1.2 & holder=$!
    sleep 0.3; press z
    wait $holder
    hold Left 0.8
    for key in r g b; do press $key; done
    hold Right 0.5 & holder=$!
    press z; press z
    wait $holder
done
kill -0 "$pid" 2>/dev/null || { echo "the game ended during play:"; cat "$out" "$err"; exit 1; }
quit_with_escape "$pid"
status=0
wait "$pid" || status=$?

# Everything on standard error but the disk driver's notice is a fault.
ours "$err" >"$SCRATCH/err.ours"
if [ -s "$SCRATCH/err.ours" ]; then echo "standard error:"; cat "$SCRATCH/err.ours"; exit 1; fi
expect_validated
expect_equal "exit status" "$status" 0
# Jumps sound: some sample is not zero.
heard=$(tr -d '\000' <"$sound" | wc -c)
[ "$heard" -gt 0 ] || { echo "no sound in $(wc -c <"$sound") bytes"; exit 1; }
