# Broken content met by the real program under Xvfb, before and after the
# audio output has started. Each ends with its message, after the window,
# presenter and audio are released, and status 101.
source "$(dirname "$0")/headless.bash"
build=$(cd "$1" && pwd)
start_headless

# The disk driver's notice is SDL's own; what follows it is the program's.
ours() { grep -v '^CRITICAL: \(You are using the SDL disk i/o audio driver!\| Writing to file \[.*\]\.\)$' "$1" || true; }

expect_failure() {  # WHAT MESSAGE DIR ENV...
    local what=$1 message=$2 dir=$3 status=0
    shift 3
    (cd "$dir" && env "$@" timeout 120 "$build/veld") >"$SCRATCH/out" 2>"$SCRATCH/err" || status=$?
    expect_equal "$what: status" "$status" 101
    expect_equal "$what: message" "$(ours "$SCRATCH/err")" "$message"
}

content=$SCRATCH/content
mkdir "$content"
cp -r assets "$content/assets"
rm "$content/assets/sprite/enemy_sprite.png"
expect_failure "the last image before the audio, missing" \
    'Failed to load bitmap: "assets/sprite/enemy_sprite.png". Error: "stbi_load failed"' "$content"
cp assets/sprite/enemy_sprite.png "$content/assets/sprite/"
: >"$content/assets/backgrounds/5.png"
expect_failure "the last background, empty, with the audio playing" \
    'Failed to load bitmap: "assets/backgrounds/5.png". Error: "stbi_load failed"' "$content" \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SCRATCH/sound.f32"
cp assets/backgrounds/5.png "$content/assets/backgrounds/"

# A small level file whose rows, filled to the longest, need far more memory
# than there is: the failed allocation is reported like any failure. (The
# address sanitizer ends a run on such an allocation by itself.)
if ! grep -q '^VELD_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    awk 'BEGIN { for (i = 0; i < 200000; i++) printf "1,"; for (i = 0; i <= 2000000; i++) print "" }' \
        >"$content/assets/level0.txt"
    expect_failure "a level too large for memory" "memory allocation failed" "$content"
    cp assets/level0.txt "$content/assets/"
fi
