// Plays a recorded input script through the game without a window or sound,
// and writes chosen frames as PNG pictures: a screenshot without a display.
//
//   playback SCRIPT [options]
//     --shot FRAME FILE       write the logical screen after frame FRAME (from 1)
//     --place X Y COLOUR      start at (X, Y) with the bag holding red, green and
//                             blue and COLOUR (none, red, green, blue, king) active
//     --trace                 print the player's state at every line of the script
//     --map FILE              write the whole level, unlit, with the masks and the start
//
// Runs from the repository root, where the assets lie; 60 frames per second.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bitmap/screen.h"
#include "fail.h"
#include "game/game.h"
#include "game/replay.h"

namespace {

// Drops the alpha byte and writes each pixel's red, green and blue bytes in that order. Rows are
// read through stride, so padding past width is skipped. Returns false when stb cannot write the
// file.
bool write_frame(const Bitmap& frame, const std::string& path) {
    std::vector<uint8_t> rgb;
    for (uint64_t y = 0; y < frame.height; ++y)
        for (uint64_t x = 0; x < frame.width; ++x) {
            const uint32_t p = frame.pixels()[y * frame.stride + x];
            rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    return stbi_write_png(path.c_str(), int(frame.width), int(frame.height), 3, rgb.data(),
                          int(frame.width) * 3) != 0;
}

// The level's non-empty part with every tile at full brightness, the masks
// in place and the player at the start.
Bitmap level_picture(const Game& game) {
    const TileMap& map = game.tile_map;
    // Finds the smallest box of cells holding a nonzero tile. c0 and r0 start past the last cell,
    // and c1 and r1 are exclusive ends that start at 0.
    uint32_t c0 = map.width, r0 = map.height, c1 = 0, r1 = 0;
    for (uint32_t r = 0; r < map.height; ++r)
        for (uint32_t c = 0; c < map.width; ++c)
            if (map.tiles[std::size_t(r) * map.width + c]) {
                c0 = std::min(c0, c), r0 = std::min(r0, r);
                c1 = std::max(c1, c + 1), r1 = std::max(r1, r + 1);
            }
    // If c1 is still 0, no cell holds a tile, so a 1 x 1 picture stands in for the level.
    if (c1 == 0) return new_bitmap(1, 1);
    // Cells are 8 pixels square. For example, tiles in columns 250 to 333 give c0 = 250 and c1 =
    // 334, so the picture is 8 * 84 = 672 pixels wide.
    Bitmap picture = new_bitmap(8 * (c1 - c0), 8 * (r1 - r0));
    // Turns a world pixel position into picture coordinates by subtracting the box's top-left
    // corner in pixels.
    const auto at = [&](Vec2 p) {
        return Offset{int32_t(p.x) - int32_t(8 * c0), int32_t(p.y) - int32_t(8 * r0)};
    };
    // Tile kinds count from 1, so kind k is drawn with tiles[k - 1], and kind 0 leaves the cell
    // empty.
    for (uint32_t r = r0; r < r1; ++r)
        for (uint32_t c = c0; c < c1; ++c)
            if (uint32_t k = map.tiles[std::size_t(r) * map.width + c])
                draw_unscaled(game.tile_set.tiles.at(k - 1), picture, int32_t(8 * (c - c0)),
                              int32_t(8 * (r - r0)));
    // Drawing order sets what overlaps: tiles, then masks, then enemies, then the player on top.
    // Each sprite uses the first frame of its animation.
    for (const Mask& mask : game.masks)
        draw_unscaled(mask.scene, picture, at(mask.position).x, at(mask.position).y);
    for (const Enemy& enemy : game.enemies)
        draw_unscaled(enemy.animation.frames.at(0), picture, at(enemy.position).x,
                      at(enemy.position).y);
    draw_unscaled(game.player.idle.frames.at(0), picture, at(game.player.position).x,
                  at(game.player.position).y);
    return picture;
}

// Every unlisted value, colour_none included, prints as "none".
const char* colour_name(uint32_t colour) {
    switch (colour) {
        case colour_red: return "red";
        case colour_green: return "green";
        case colour_blue: return "blue";
        case colour_king: return "king";
        default: return "none";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, uint32_t> colours{{"none", colour_none},
                                                  {"red", colour_red},
                                                  {"green", colour_green},
                                                  {"blue", colour_blue},
                                                  {"king", colour_king}};
    // Exit status 2 marks a usage error, both here and for a bad option below.
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: playback SCRIPT [--shot FRAME FILE]... [--place X Y COLOUR] "
                     "[--map FILE] [--trace]\n");
        return 2;
    }
    // Frame number to output file; giving --shot twice for the same frame keeps the last file.
    std::map<long, std::string> shots;
    bool trace = false, place = false;
    std::string map_file;
    Vec2 start;
    uint32_t start_colour = colour_none;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option first checks that enough arguments follow it, and --place also needs a known
        // colour name. An option that fails these checks falls through to the bad-argument exit.
        if (arg == "--shot" && i + 2 < argc) {
            shots[std::atol(argv[i + 1])] = argv[i + 2];
            i += 2;
        } else if (arg == "--place" && i + 3 < argc && colours.count(argv[i + 3])) {
            place = true;
            start = {float(std::atof(argv[i + 1])), float(std::atof(argv[i + 2]))};
            start_colour = colours.at(argv[i + 3]);
            i += 3;
        } else if (arg == "--map" && i + 1 < argc) {
            map_file = argv[++i];
        } else if (arg == "--trace") {
            trace = true;
        } else {
            std::fprintf(stderr, "playback: bad argument %s\n", arg.c_str());
            return 2;
        }
    }
    try {
        // The script is read before the game is built, so a bad script stops before any asset
        // loads.
        const std::vector<InputStretch> script = read_input_script(argv[1]);
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // silent unless asked otherwise
        Game game = create_game();
        // The game runs with no audio at all, whatever the driver opened.
        game.audio.reset();
        if (place) {
            // The given position and colour go into a checkpoint, and respawning there moves the
            // player, so --place works through the same path as a death.
            game.checkpoint = Checkpoint{start, start_colour, true, true, true};
            respawn_at_checkpoint(game);
            // Sets the camera's corner 120 pixels left of the player and 130 above.
            game.camera = game.player.position + Vec2{-120, -130};
        }
        // The map is drawn before the replay, so it shows the start, including any --place.
        if (!map_file.empty() && !write_frame(level_picture(game), map_file))
            std::fprintf(stderr, "playback: cannot write %s\n", map_file.c_str());
        Bitmap frame = new_bitmap(screen_width, screen_height);
        // The values from the previous frame, so each event below prints once, on the frame where
        // it changes, and not on every later frame.
        std::size_t bag_before = game.bag.masks.size();
        bool dead_before = game.player.dead, won_before = game.player.won;
        replay(game, script, frame, [&](const ReplayStep& step) {
            const long n = step.frame;
            const Player& p = game.player;
            // A pickup shows as the bag growing; the newest mask is the last one in the bag.
            if (game.bag.masks.size() > bag_before)
                std::printf("frame %ld: picked up %s at (%.1f, %.1f)\n", n,
                            colour_name(game.bag.masks.back().colour), p.position.x, p.position.y);
            if (p.dead && !dead_before)
                std::printf("frame %ld: died at (%.1f, %.1f), line %d\n", n, p.position.x,
                            p.position.y, step.stretch.line);
            if (p.won && !won_before) std::printf("frame %ld: won\n", n);
            bag_before = game.bag.masks.size();
            dead_before = p.dead, won_before = p.won;
            // frame holds the screen drawn for frame n, so the shot is that frame's picture.
            if (auto shot = shots.find(n); shot != shots.end() && !write_frame(frame, shot->second))
                std::fprintf(stderr, "playback: cannot write %s\n", shot->second.c_str());
            // Prints once for each script line, on the last frame of its stretch.
            if (trace && step.frame_in_stretch + 1 == step.stretch.frames) {
                std::printf("line %d, frame %ld: (%.2f, %.2f) v (%.1f, %.1f)%s %s%s",
                            step.stretch.line, n, p.position.x, p.position.y, p.velocity.x,
                            p.velocity.y, p.on_ground ? " ground" : "",
                            colour_name(game.active_colour), p.dead ? " dead" : "");
                for (const Enemy& e : game.enemies)
                    std::printf(", enemy %.1f %s", e.position.x, e.facing_left ? "left" : "right");
                std::printf("\n");
            }
            return true;
        });
    } catch (const Fatal&) {
        // A Fatal returns failure_status without printing anything here. Any other exception
        // prints its message and returns 1.
        return failure_status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "playback: %s\n", e.what());
        return 1;
    }
    return 0;
}
