# Broken and hostile content met by the real program under Xvfb, before and
# after the audio output has started. Each ends with its message, after the
# window, presenter and audio are released, and status 101, within 10 s and
# 300 MB of memory.
source "$(dirname "$0")/headless.bash"
build=$(cd "$1" && pwd)
start_headless

# The game run in DIR with the environment ENV, measured into $SCRATCH/usage;
# its status is the game's.
measured_veld() {  # DIR ENV...
    local dir=$1 status
    shift
    (cd "$dir" && env "$@" "$build/measured_run" "$SCRATCH/usage" 60 "$build/veld") || return 1
    read -r _ status _ <"$SCRATCH/usage"
    return "$status"
}

expect_fault() {  # WHAT MESSAGE DIR ENV...
    local what=$1 message=$2
    shift 2
    expect_failure "$what" "$message" measured_veld "$@"
    expect_bounded "$what" "$SCRATCH/usage" 101 10 300
}

content=$SCRATCH/content
mkdir "$content"
cp -r assets "$content/assets"
rm "$content/assets/sprite/enemy_sprite.png"
expect_fault "the last image before the audio, missing" \
    'Failed to load bitmap: "assets/sprite/enemy_sprite.png". Error: "stbi_load failed"' "$content"
cp assets/sprite/enemy_sprite.png "$content/assets/sprite/"
: >"$content/assets/backgrounds/5.png"
expect_fault "the last background, empty, with the audio playing" \
    'Failed to load bitmap: "assets/backgrounds/5.png". Error: "stbi_load failed"' "$content" \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SCRATCH/sound.f32"
cp assets/backgrounds/5.png "$content/assets/backgrounds/"

# An 18-byte TGA header that claims 44325 by 11009 pixels.
printf '\0\0\2\0\0\0\0\0\0\0\0\0\x25\xad\x01\x2b\x20\0' >"$content/assets/level_tiles_8x8.png"
expect_fault "an image header beyond the size budget" \
    'Failed to load bitmap: "assets/level_tiles_8x8.png". Error: "image too large: 44325x11009 pixels, more than 16384 on a side or 67108864 in all"' \
    "$content"
cp assets/level_tiles_8x8.png "$content/assets/"

# Small level files whose rows, filled to the longest, would need gigabytes:
# a first row of COLUMNS values, then empty rows up to ROWS.
for size in "16000 32000" "5000000 286" "200000 2000001"; do
    read -r columns rows <<<"$size"
    awk -v columns="$columns" -v rows="$rows" \
        'BEGIN { for (i = 0; i < columns; i++) printf "1,"; for (i = 0; i < rows; i++) print "" }' \
        >"$content/assets/level0.txt"
    expect_fault "a level of $columns columns by $rows rows" \
        "Could not load level file :(: level too large: $columns columns by $rows rows is more than 16777216 cells" \
        "$content"
done
cp assets/level0.txt "$content/assets/"

# A FIFO in a file's place, which no one writes: refused, not waited on.
for file in level0.txt sprites/bag.png backgrounds/3.png; do
    mv "$content/assets/$file" "$SCRATCH/kept"
    mkfifo "$content/assets/$file"
    case $file in
        level0.txt) message='Could not load level file :(: not a regular file' ;;
        *) message="Failed to load bitmap: \"assets/$file\". Error: \"not a regular file\"" ;;
    esac
    expect_fault "a FIFO as assets/$file" "$message" "$content" \
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SCRATCH/sound.f32"
    rm "$content/assets/$file"
    mv "$SCRATCH/kept" "$content/assets/$file"
done
