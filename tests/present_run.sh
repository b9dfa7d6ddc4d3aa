# The real window, presenter, keyboard and gamepad under Xvfb with lavapipe and
# the validation layer: the picture fills x 295-1623 at full height, enlarged
# by nearest neighbour; keys and a virtual pad reach the InputState; Escape ends it.
source "$(dirname "$0")/headless.bash"
build=$1
start_headless
validate
out=$SCRATCH/out err=$SCRATCH/err

timeout 120 "$build/present_check" >"$out" 2>"$err" &
pid=$!
wait_for_line "$out" ready
import -window root "$SCRATCH/shot.png"
hold_until z "$out" "pressed Jump"; wait_for_line "$out" "released Jump"
hold_until Right "$out" "pressed Right"; wait_for_line "$out" "released Right"
# The program holds its virtual pad's south button while A is down, and pushes
# the left stick fully left while S is down.
hold_until a "$out" "pressed Green"; wait_for_line "$out" "released Green"
hold_until s "$out" "stick -1"; wait_for_line "$out" "stick 0"
quit_with_escape "$pid"
status=0
wait "$pid" || status=$?
expect_equal "exit status" "$status" 0

grep -v '^fps ' "$out" >"$SCRATCH/events"
expect_equal "input" "$(cat "$SCRATCH/events")" "ready
pressed Jump
released Jump
pressed Right
released Right
pressed Green
released Green
stick -1
stick 0"
if grep -q . "$err"; then echo "standard error:"; cat "$err"; exit 1; fi
expect_validated

convert "$SCRATCH/shot.png" -depth 8 "rgb:$SCRATCH/shot.rgb"
"$build/present_check" verify "$SCRATCH/shot.rgb"
grep '^fps ' "$out"
