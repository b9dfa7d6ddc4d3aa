# The Windows layer compiles for Windows: a syntax check with the MinGW-w64
# cross compiler, given only the Vulkan and SDL2 headers (no glibc headers).
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=x86_64-w64-mingw32-g++
if ! command -v "$compiler" >/dev/null; then
    echo "skipped: $compiler is not installed (tools/install-deps --test installs it)"
    exit 0
fi
headers=$(mktemp -d)
trap 'rm -rf "$headers"' EXIT
cp -r /usr/include/vulkan /usr/include/vk_video "$headers/"
cp -r "$(pkg-config --variable=includedir sdl2)/SDL2" "$headers/SDL2"
# Debian's SDL_config.h points at the Linux build's configuration; Windows
# needs only the platform detection and its video driver for SDL_syswm.h.
cat >"$headers/SDL2/SDL_config.h" <<'CONFIG'
#include "SDL_platform.h"
#define HAVE_STDARG_H 1
#define HAVE_STDDEF_H 1
#define HAVE_STDINT_H 1
#define SDL_VIDEO_DRIVER_WINDOWS 1
CONFIG
for file in src/main/*_windows.cpp; do
    "$compiler" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -DVK_NO_PROTOTYPES \
        -isystem "$headers" -isystem "$headers/SDL2" -Isrc "$file"
    echo "ok: $file"
done
