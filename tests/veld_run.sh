# The game itself under Xvfb with lavapipe and the validation layer: both
# timing lines, a shown frame, and Escape ending the run with status 0.
source "$(dirname "$0")/headless.bash"
build=$1
start_headless
validate
out=$SCRATCH/out err=$SCRATCH/err

timeout 120 "$build/veld" >"$out" 2>"$err" &
pid=$!
wait_for_line "$out" "Initializing game took .*"
# Something is drawn inside the picture's rectangle once the first frames are shown.
colours=0
for _ in $(seq 1 40); do
    import -window root "$SCRATCH/shot.png"
    colours=$(convert "$SCRATCH/shot.png" -crop 1329x1080+295+0 -unique-colors -format '%w' info:)
    [ "$colours" -gt 8 ] && break
    sleep 0.5
done
quit_with_escape "$pid"
status=0
wait "$pid" || status=$?
cat "$out"
expect_equal "exit status" "$status" 0
if grep -q . "$err"; then echo "standard error:"; cat "$err"; exit 1; fi

# The timing lines, in a duration text: whole units, an exact fraction, a unit.
duration='(0|[1-9][0-9]*)(\.[0-9]*[1-9])?(s|ms|µs|ns)'
grep -Eqx "Managed to initialize Vulkan! Enjoy :D\. It took $duration" "$out"
grep -Eqx "Initializing game took $duration" "$out"
expect_validated
[ "$colours" -gt 8 ] || { echo "the window shows only $colours colours"; exit 1; }
