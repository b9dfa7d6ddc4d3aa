# Sourced by the shell tests that run the real programs: a private Xvfb
# display, a scratch directory, and helpers to wait for and check output.
#   start_headless            sets DISPLAY, XDG_RUNTIME_DIR, SDL_AUDIODRIVER, SCRATCH
#   wait_for_line FILE TEXT [SECONDS]
#                             waits (up to SECONDS, 60 by default) until FILE holds the line TEXT
#   press KEY                 holds an X key long enough for the game to see it
#   hold_until KEY FILE TEXT  holds an X key until FILE holds the line TEXT
#   quit_with_escape PID      presses Escape until the program PID has ended
#   validate                  puts the programs started after it under the validation layer
#   expect_validated          the layer ran and reported nothing but information
#   expect_equal WHAT GOT WANT
#   expect_failure WHAT MESSAGE COMMAND...
#                             COMMAND ends with status 101 and prints MESSAGE
#   ours FILE                 FILE without the notice of SDL's disk audio driver
#   sanitized BUILD           true for a build with the address sanitizer
#   expect_bounded WHAT REPORT STATUS SECONDS MB
#                             checks a report of $build/measured_run
set -euo pipefail

SCRATCH=$(mktemp -d)
headless_cleanup() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    # What a failed test left running in the background (a stopped reader that
    # holds the test's output open, say) goes with it.
    local left
    left=$(jobs -p)
    [ -n "$left" ] && kill -KILL $left 2>/dev/null
    rm -rf "$SCRATCH"
}
trap headless_cleanup EXIT

start_headless() {
    # Xvfb picks a free display and writes its number to the file.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$SCRATCH/display" >"$SCRATCH/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        [ -s "$SCRATCH/display" ] && break
        sleep 0.1
    done
    [ -s "$SCRATCH/display" ] || { echo "Xvfb did not start:"; cat "$SCRATCH/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$SCRATCH/display")"
    export XDG_RUNTIME_DIR="$SCRATCH/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export SDL_AUDIODRIVER=dummy
    # Only lavapipe: the loader then opens no other driver, whose leftovers
    # the leak checker would report.
    lavapipe=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json
    [ -f "$lavapipe" ] && export VK_ICD_FILENAMES=${VK_ICD_FILENAMES:-$lavapipe}
}

wait_for_line() {
    for _ in $(seq 1 $((${3:-60} * 10))); do
        grep -sqx "$2" "$1" && return 0
        sleep 0.1
    done
    echo "no line \"$2\" in $1:"
    cat "$1"
    return 1
}

# A key that goes down and up within one pass of the game's loop is never
# seen, so hold it for several passes.
press() {
    xdotool keydown "$1"
    sleep 0.4
    xdotool keyup "$1"
    sleep 0.4
}

# On a loaded machine a pass can take longer than a press: hold the key until
# the program shows it saw it.
hold_until() {
    xdotool keydown "$1"
    wait_for_line "$2" "$3" || { xdotool keyup "$1"; return 1; }
    xdotool keyup "$1"
}

quit_with_escape() {
    for _ in $(seq 1 30); do
        kill -0 "$1" 2>/dev/null || return 0
        press Escape
    done
}

# The Khronos validation layer with synchronisation validation, every kind of
# report on and logged to a file of its own.
validate() {
    VALIDATION_LOG=$SCRATCH/validation.log
    cat >"$SCRATCH/vk_layer_settings.txt" <<EOF
khronos_validation.debug_action = VK_DBG_LAYER_ACTION_LOG_MSG
khronos_validation.report_flags = error,warn,perf,info
khronos_validation.log_filename = $VALIDATION_LOG
khronos_validation.enables = VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT
EOF
    export VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation
    export VK_LAYER_SETTINGS_PATH=$SCRATCH/vk_layer_settings.txt
}

# The layer announces itself, with its settings, when the instance is made:
# without that line its silence proves nothing.
expect_validated() {
    if ! grep -q '^    Current Enables: VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION\.$' \
            "$VALIDATION_LOG" 2>/dev/null; then
        echo "the validation layer did not run with synchronisation validation:"
        cat "$VALIDATION_LOG" 2>/dev/null || echo "(no log)"
        exit 1
    fi
    if grep 'msgNum:' "$VALIDATION_LOG" | grep -qv ' - Validation Information: '; then
        echo "validation:"
        cat "$VALIDATION_LOG"
        exit 1
    fi
}

expect_equal() {
    if [ "$2" != "$3" ]; then
        printf '%s: got\n%s\nwanted\n%s\n' "$1" "$2" "$3"
        exit 1
    fi
}

# The command's output is left in $SCRATCH/out, its standard error in
# $SCRATCH/err; of that, the disk driver's notice aside, all is the message.
expect_failure() {
    local what=$1 message=$2 status=0
    shift 2
    "$@" >"$SCRATCH/out" 2>"$SCRATCH/err" || status=$?
    expect_equal "$what: status" "$status" 101
    expect_equal "$what: message" "$(ours "$SCRATCH/err")" "$message"
}

# The disk driver's notice is SDL's own; what follows it is the program's.
ours() { grep -v '^CRITICAL: \(You are using the SDL disk i/o audio driver!\| Writing to file \[.*\]\.\)$' "$1" || true; }

sanitized() { grep -q '^VELD_SANITIZE:BOOL=ON' "$1/CMakeCache.txt"; }

# The run ended with STATUS within SECONDS, its peak resident memory within MB.
# The address sanitizer's shadow memory and quarantine count as resident too,
# so under it only the time is checked.
expect_bounded() {
    local status seconds peak
    read -r _ status _ seconds _ peak <"$2"
    expect_equal "$1: status" "$status" "$3"
    awk -v s="$seconds" -v max="$4" 'BEGIN { exit !(s <= max) }' ||
        { echo "$1: ended after $seconds s, more than $4 s"; exit 1; }
    if ! sanitized "$build" && [ "$peak" -gt "$5" ]; then
        echo "$1: peak memory $peak MB, more than $5 MB"
        exit 1
    fi
    echo "$1: $seconds s, $peak MB"
}
