/*
 * Checks the tile map: reading a level file of comma-terminated numbers into a row-major grid, the
 * messages that stop the program on bad or oversized files, looking up a tile's flags at a pixel
 * position with colour gating, and drawing the visible cells into a screen frame by camera
 * position. Level texts are written through TempFolder into one reused file. Failures are checked
 * with EXPECT_FATAL or fatal_bytes, and the drawing tests read back the rectangle of non-zero
 * pixels in the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bitmap/bitmap.h"
#include "bitmap/screen.h"
#include "game/tilemap/tilemap.h"
#include "support.h"
#include "temp_folder.h"

namespace {

// Expected width, height and row-major tiles of a loaded map.
struct Shape {
    uint32_t width, height;
    std::vector<uint32_t> tiles;
};

// As the cases show, a value ends at its comma and belongs to the row in which that comma falls.
// Carriage returns and line feeds inside a value are dropped, so 3, line feed, 4 gives 34. Each
// line feed ends a row, the width is the longest finished row with shorter rows padded by 0, and
// values after the last line feed are not stored.
TEST(LevelFile, StoredTextsAndTheirRows) {
    const struct {
        std::string text;
        Shape map;
    } cases[] = {
        {"1,2,3,\n4,5,6,\n", {3, 2, {1, 2, 3, 4, 5, 6}}},
        {"1,2,3,\r\n4,5,\r\n", {3, 2, {1, 2, 3, 4, 5, 0}}},
        {"1,2,3\n4,5,\n", {2, 2, {1, 2, 34, 5}}},
        {"1,2,\n\n3,\n", {2, 3, {1, 2, 0, 0, 3, 0}}},
        {"1,2,\n3,4,", {2, 1, {1, 2}}},
        {"1,2,\n3", {2, 1, {1, 2}}},
        {"", {0, 0, {}}},
        {"1,2,3,", {0, 0, {}}},
        {"1,2,3,\n4,\n\n", {3, 3, {1, 2, 3, 4, 0, 0, 0, 0, 0}}},
        {"007,+7,4294967295,\n", {3, 1, {7, 7, 4294967295u}}},
        {"1\r2,3\r,\n", {2, 1, {12, 3}}},  // a carriage return inside a number is dropped
        {"\n\n", {0, 2, {}}},
        {"1\r\n2,\n", {1, 2, {0, 12}}},  // a line feed ends the row, not the value
    };
    // Every case rewrites the same level.txt in one folder.
    const TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const TileMap map = load_tile_map(folder.file("level.txt", c.text));
        // Every case expects 8-pixel tiles.
        EXPECT_EQ(map.tile_size, 8u);
        EXPECT_EQ(map.width, c.map.width);
        EXPECT_EQ(map.height, c.map.height);
        EXPECT_EQ(map.tiles, c.map.tiles);
    }
}

// The message quotes the refused value's text. Spaces, tabs, a minus sign, a byte-order mark and
// letters are refused, and so is a lone '+', although '+7' loads above. 4294967296 is one past the
// largest 32-bit value.
TEST(LevelFile, ParseFailuresNameTheTextAndTheKind) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"1,,\n", "Could not parse! :(): cannot parse integer from empty string"},
        {"1, 2,\n", "Could not parse! :( 2): invalid digit found in string"},
        {"1,\t2,\n", "Could not parse! :(\t2): invalid digit found in string"},
        {"-1,\n", "Could not parse! :(-1): invalid digit found in string"},
        {"+,\n", "Could not parse! :(+): invalid digit found in string"},
        {"-,\n", "Could not parse! :(-): invalid digit found in string"},
        {"4294967296,\n", "Could not parse! :(4294967296): number too large to fit in target type"},
        {"\xEF\xBB\xBF"
         "1,\n",
         "Could not parse! :(\xEF\xBB\xBF"
         "1): invalid digit found in string"},
        {"3,x\n,\n", "Could not parse! :(x): invalid digit found in string"},
        {"1,2,\n3,a,",
         "Could not parse! :(a): invalid digit found in string"},  // a bad last line still stops
        {"1,\xC3\xA9,\n", "Could not parse! :(\xC3\xA9): invalid digit found in string"},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const std::string path = folder.file("level.txt", c.text);
        EXPECT_FATAL(load_tile_map(path), c.message);
    }
    // A NUL in the text is a character like any other, and the message shows it.
    using namespace std::string_literals;
    // Checked with fatal_bytes rather than EXPECT_FATAL because the message holds a NUL.
    const std::string nul = folder.file("level.txt", "1,\0 7,\n"s);
    EXPECT_EQ(fatal_bytes([&] { load_tile_map(nul); }),
              "Could not parse! :(\0 7): invalid digit found in string\n"s);
}

// A missing file and a directory stop with the system's error text. A file that is not valid UTF-8
// stops with the UTF-8 message rather than a parse message, even when the bad bytes are a
// truncated sequence at the very end.
TEST(LevelFile, UnreadableFilesStopTheProgram) {
    EXPECT_FATAL(load_tile_map("no/such/level.txt"),
                 "Could not load level file :(: No such file or directory");
    const std::string not_utf8[] = {"1,\xFF,\n", "1,\xC0\xAF,\n", "\xED\xA0\x80,\n", "1,\xE2\x82"};
    const TempFolder folder;
    for (const auto& text : not_utf8) {
        const std::string path = folder.file("level.txt", text);
        EXPECT_FATAL(load_tile_map(path),
                     "Could not load level file :(: stream did not contain valid UTF-8");
    }
    EXPECT_FATAL(load_tile_map(folder.path.string()),
                 "Could not load level file :(: Is a directory");
}

// A level whose first row has `columns` values and whose other rows are empty.
std::string ragged_level(std::size_t columns, std::size_t rows) {
    // The first line holds columns values of 1, and the rows line feeds give that many rows, the
    // first one ending the filled line. The map is therefore columns by rows, with only row 0
    // non-zero.
    std::string text;
    for (std::size_t c = 0; c < columns; ++c) text += "1,";
    return text + std::string(rows, '\n');
}

// 4096 by 4096 is exactly 2^24 cells and loads. One more row, a much larger map, or a single row
// of 2^24 + 1 values is refused, with the counts in the message.
TEST(LevelFile, FilledMapsBeyondTheCellBudgetAreRefused) {
    const TempFolder folder;
    const TileMap largest =
        load_tile_map(folder.file("level.txt", ragged_level(4096, 4096)));  // 2^24 cells
    EXPECT_EQ(largest.width, 4096u);
    EXPECT_EQ(largest.height, 4096u);
    EXPECT_EQ(largest.tiles.size(), std::size_t(1) << 24);
    // Index 4095 ends the filled first row, and 4096 starts the zero-padded second one.
    EXPECT_EQ(largest.tiles[4095], 1u);
    EXPECT_EQ(largest.tiles[4096], 0u);

    const struct {
        std::size_t columns, rows;
    } too_large[] = {{4096, 4097}, {16000, 32000}, {16777217, 1}};
    for (auto [columns, rows] : too_large) {
        const std::string path = folder.file("level.txt", ragged_level(columns, rows));
        EXPECT_FATAL(load_tile_map(path),
                     "Could not load level file :(: level too large: " + std::to_string(columns) +
                         " columns by " + std::to_string(rows) +
                         " rows is more than 16777216 cells");
    }
}

// Kind 1: solid, black; 2: red gated solid; 3: deadly, not gated; 4: green gated solid.
const std::vector<uint32_t> flags = {1, 5, 2, 9};
// Kind k uses colours[k - 1], just as it uses flags[k - 1]; kind 0 is an empty cell that reads 0.
const std::vector<uint32_t> colours = {0xFF000000, 0xFFFF0000, 0xFF000000, 0xFF00FF00};

// Builds a 2 by 2 map of 8-pixel tiles, with a and b in the top row.
TileMap two_by_two(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return TileMap{{a, b, c, d}, 8, 2, 2};
}

// A position is divided by the tile size and truncated toward zero, so -3 and -7.9 fall in cell 0
// while -8 is outside. Positions outside the map, including plus or minus 1e30, read 0, and a NaN
// reads cell 0.
TEST(TileFlags, PositionsTruncateTowardZero) {
    const TileMap map = two_by_two(1, 3, 3, 0);
    const struct {
        float x, y;
        uint32_t flags;
    } cases[] = {
        {0, 0, 1},         {7.99f, 7.99f, 1},
        {8, 0, 2},         {-3, 0, 1},
        {0, -3, 1},        {-7.9f, -7.9f, 1},
        {-8, 0, 0},        {0, -8, 0},
        {16, 0, 0},        {0, 16, 0},
        {15.9f, 15.9f, 0}, {8, 8, 0},
        {0, 8, 2},         {std::nanf(""), std::nanf(""), 1},
        {1e30f, 0, 0},     {-1e30f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(tile_flags_at(map, c.x, c.y, flags, colours, 0xFF000000), c.flags);
    }
}

// A gated tile reads its flags only when the observer colour shares a set red, green or blue
// channel with the tile's colour. The alpha byte plays no part: 0x0000FF00 still sees the green
// tile. The deadly and solid black tiles read the same for every observer.
TEST(TileFlags, GatedTilesExistOnlyForASharedChannel) {
    const struct {
        uint32_t observer;
        uint32_t red_gated, green_gated, deadly, solid;
    } cases[] = {
        {0xFFFF0000, 5, 0, 2, 1}, {0xFFFFFF00, 5, 9, 2, 1}, {0xFF00FF00, 0, 9, 2, 1},
        {0xFF0000FF, 0, 0, 2, 1}, {0xFF000000, 0, 0, 2, 1}, {0x0000FF00, 0, 9, 2, 1},
        {0x00FFFFFF, 5, 9, 2, 1},
    };
    // The cells are red gated at (1, 1), green gated at (9, 1), deadly at (1, 9) and solid at (9,
    // 9), in pixels.
    const TileMap map = two_by_two(2, 4, 3, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.observer);
        EXPECT_EQ(tile_flags_at(map, 1, 1, flags, colours, c.observer), c.red_gated);
        EXPECT_EQ(tile_flags_at(map, 9, 1, flags, colours, c.observer), c.green_gated);
        EXPECT_EQ(tile_flags_at(map, 1, 9, flags, colours, c.observer), c.deadly);
        EXPECT_EQ(tile_flags_at(map, 9, 9, flags, colours, c.observer), c.solid);
    }
}

// A default map has no cells, so even -3, which would truncate to cell 0, reads 0.
TEST(TileFlags, EmptyMapReadsNothing) {
    const TileMap map;
    EXPECT_EQ(tile_flags_at(map, 0, 0, flags, colours, 0xFFFFFFFF), 0u);
    EXPECT_EQ(tile_flags_at(map, -3, -3, flags, colours, 0xFFFFFFFF), 0u);
}

// Kind 5 reads flags[4] of a four-entry list. With a fifth flag that lookup passes, and the colour
// list, also four long, fails at the same index.
TEST(TileFlags, KindBeyondTheTileSetStops) {
    const TileMap map = two_by_two(5, 0, 0, 0);
    EXPECT_FATAL(tile_flags_at(map, 0, 0, flags, colours, 0xFF000000),
                 "index out of bounds: the len is 4 but the index is 4");
    // A gated kind whose colour is missing is caught at the colour list.
    EXPECT_FATAL(tile_flags_at(map, 0, 0, {1, 5, 2, 9, 5}, colours, 0xFFFF0000),
                 "index out of bounds: the len is 4 but the index is 4");
}

// A tile set of four white 8 by 8 tiles; with dark maps every drawn tile pixel
// comes out non-zero, and everything else stays 0.
TileSet white_tiles() {
    TileSet set;
    for (int k = 0; k < 4; ++k) {
        Bitmap tile = new_bitmap(8, 8);
        for (auto& p : tile.store) p = 0xFFFFFFFF;
        set.tiles.push_back(tile);
    }
    set.colours = colours;
    set.flags = flags;
    set.glow_large = new_bitmap(256, 256);
    set.glow_small = new_bitmap(256, 256);
    return set;
}

// The frame rectangle that holds every non-zero pixel: x0, y0, x1, y1 (exclusive), or all 0.
std::array<int, 4> drawn_box(const Bitmap& frame) {
    // The box starts inverted so the first non-zero pixel sets all four edges; rows are read
    // through stride.
    std::array<int, 4> box{int(frame.width), int(frame.height), 0, 0};
    for (int y = 0; y < int(frame.height); ++y)
        for (int x = 0; x < int(frame.width); ++x)
            if (frame.store[y * frame.stride + x]) {
                box[0] = std::min(box[0], x);
                box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x + 1);
                box[3] = std::max(box[3], y + 1);
            }
    // A frame with no non-zero pixel leaves x1 at 0 and is reported as all zeros.
    if (box[2] == 0) box = {0, 0, 0, 0};
    return box;
}

// The map is 40 by 30 cells of 8 pixels, 320 by 240 in all, every cell solid. The camera gives the
// map pixel at the frame's top-left, so camera (100, 100) ends the map at frame (220, 140) and
// camera (319, 239) leaves one pixel.
TEST(DrawTileMap, DrawsTheCellsInView) {
    const TileSet set = white_tiles();
    TileMap map{std::vector<uint32_t>(40 * 30, 1), 8, 40, 30};
    const struct {
        float cx, cy;
        std::array<int, 4> box;
    } cases[] = {
        {-4, -4, {4, 4, int(screen_width), int(screen_height)}},
        {-300, 0, {0, 0, 0, 0}},                   // wholly left of the map
        {0, -float(screen_height), {0, 0, 0, 0}},  // wholly above
        {320, 0, {0, 0, 0, 0}},                    // left edge at the map's right edge
        {0, 240, {0, 0, 0, 0}},                    // top edge at the map's bottom edge
        {100, 100, {0, 0, 220, 140}},              // the map ends inside the frame
        {319, 239, {0, 0, 1, 1}},                  // one pixel of the last cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cx << ", " << c.cy);
        Bitmap frame = new_bitmap(screen_width, screen_height);
        draw_tile_map(map, set, frame, c.cx, c.cy, 0xFF000000, 0, 0);
        EXPECT_EQ(drawn_box(frame), c.box);
    }
}

TEST(DrawTileMap, SkipsEmptyCellsAndPlacesTilesByTheCamera) {
    const TileSet set = white_tiles();
    // Only cell (1, 0) holds a tile, covering map pixels 8 to 15 by 0 to 7. Camera (-10, -20)
    // moves it to 18 to 25 by 20 to 27, an exclusive box of 18, 20, 26, 28.
    const TileMap map{{0, 1, 0, 0}, 8, 2, 2};
    Bitmap frame = new_bitmap(screen_width, screen_height);
    draw_tile_map(map, set, frame, -10, -20, 0xFF000000, 0, 0);
    EXPECT_EQ(drawn_box(frame), (std::array<int, 4>{18, 20, 26, 28}));
}

// Kind 7 reads tiles[6] of four, but only a visible cell is looked up. With the camera at (16,
// 16), the cell at map pixels 8 to 15 lies left of and above the frame.
TEST(DrawTileMap, KindBeyondTheTileSetStopsWhenSeen) {
    const TileSet set = white_tiles();
    const TileMap map{{0, 0, 0, 7}, 8, 2, 2};
    Bitmap frame = new_bitmap(screen_width, screen_height);
    draw_tile_map(map, set, frame, 16, 16, 0xFF000000, 0, 0);  // out of view: no harm
    EXPECT_FATAL(draw_tile_map(map, set, frame, 0, 0, 0xFF000000, 0, 0),
                 "index out of bounds: the len is 4 but the index is 6");
}

}  // namespace
