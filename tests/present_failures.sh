# Start-up failures as a player meets them: the message, then status 101.
source "$(dirname "$0")/headless.bash"
build=$1
program=$build/present_check
[ -x "$build/veld" ] && program=$build/veld

start_headless
expect_failure "no display" "Failed to open a window :(: x11,wayland,windows not available" \
    env -u DISPLAY -u WAYLAND_DISPLAY "$program"
expect_failure "no Vulkan driver" "Unexpected error result: ERROR_INCOMPATIBLE_DRIVER" \
    env VK_ICD_FILENAMES=/nonexistent "$program"
