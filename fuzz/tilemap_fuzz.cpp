// libFuzzer target: any bytes as the level file. Parse failures are expected
// outcomes (they stop the game with a message); anything else is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "fail.h"
#include "game/tilemap/tilemap.h"

namespace {

// The file each input is written to, removed at exit.
struct LevelFile {
    std::string path;
    LevelFile() {
        char name[] = "/dev/shm/veld-fuzz-level-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        path = name;
    }
    ~LevelFile() { unlink(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LevelFile level;
    const std::string& path = level.path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();

    try {
        const TileMap map = load_tile_map(path);
        if (map.tiles.size() != std::size_t(map.width) * map.height) std::abort();
        if (map.tile_size != 8) std::abort();
        // Queries anywhere around the map stay in bounds.
        const std::vector<uint32_t> flags(20, 1), colours(20, 0xFFFFFFFF);
        for (float y : {-9.f, -3.f, 0.f, 7.9f, float(map.height) * 8 - 1, float(map.height) * 8})
            for (float x : {-9.f, -3.f, 0.f, 7.9f, float(map.width) * 8 - 1, float(map.width) * 8}) {
                const int32_t c = int32_t(x / 8), r = int32_t(y / 8);
                const bool inside = c >= 0 && r >= 0 && uint32_t(c) < map.width && uint32_t(r) < map.height;
                const bool known = inside && map.tiles[std::size_t(r) * map.width + c] <= 20;
                if (!inside || known) (void)tile_flags_at(map, x, y, flags, colours, 0xFF00FF00);
            }
    } catch (const Fatal&) {
        // A reported failure: the expected outcome for bad input.
    }
    return 0;
}
