# The Windows build compiles: CMake configured for a Windows target with the
# MinGW-w64 cross compiler builds the game's library and the object of its
# entry (there are no Windows libraries here to link against). Only the
# Vulkan, SDL2, stb_image and queue headers are given, no glibc headers.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=x86_64-w64-mingw32-g++-posix  # the thread model that has std::thread
if ! command -v "$compiler" >/dev/null; then
    echo "$compiler is missing: tools/install-deps --test installs it"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
headers=$work/include
mkdir -p "$headers/stb" "$work/pkgconfig"
cp -r /usr/include/vulkan /usr/include/vk_video "$headers/"
cp -r "$(pkg-config --variable=includedir sdl2)/SDL2" "$headers/SDL2"
cp /usr/include/stb/stb_image.h "$headers/stb/"
cp -r /usr/include/readerwriterqueue "$headers/"
# Debian's SDL_config.h points at the Linux build's configuration; Windows
# needs only the platform detection and its video driver for SDL_syswm.h.
cat >"$headers/SDL2/SDL_config.h" <<'CONFIG'
#include "SDL_platform.h"
#define HAVE_STDARG_H 1
#define HAVE_STDDEF_H 1
#define HAVE_STDINT_H 1
#define SDL_VIDEO_DRIVER_WINDOWS 1
CONFIG
# The packages as a Windows SDL2 and stb would describe them.
cat >"$work/pkgconfig/sdl2.pc" <<PC
Name: sdl2
Description: SDL2 for Windows (headers only)
Version: $(pkg-config --modversion sdl2)
Cflags: -I$headers/SDL2 -Dmain=SDL_main
Libs: -lmingw32 -lSDL2main -lSDL2
PC
cat >"$work/pkgconfig/stb.pc" <<PC
Name: stb
Description: stb_image (header only)
Version: 0
Cflags: -I$headers/stb
Libs: -lstb
PC

PKG_CONFIG_LIBDIR=$work/pkgconfig PKG_CONFIG_PATH= \
    cmake -S . -B "$work/build" -G "Unix Makefiles" -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS=-Werror \
    -DVulkan_INCLUDE_DIR="$headers" -DVulkan_LIBRARY=vulkan-1 >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" --target veld_core -j4
cmake --build "$work/build" --target src/main/main.cpp.obj
# Every Windows source is in, and no Linux one.
objects=$(cd "$work/build" && find . -name '*.cpp.obj' | sed 's|.*/src/|src/|; s|\.obj$||' | sort)
sources=$(find src -name '*.cpp' ! -name '*_linux.cpp' | sort)
if [ "$objects" != "$sources" ]; then
    echo "compiled:"; echo "$objects"; echo "wanted:"; echo "$sources"
    exit 1
fi
echo "compiled for Windows: $(echo "$sources" | wc -l) sources"
