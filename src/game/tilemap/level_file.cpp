// The level file: rows of comma-terminated tile numbers.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fail.h"
#include "game/tilemap/tilemap.h"
#include "regular_file.h"
#include "utf8.h"

namespace {

constexpr std::string_view load_failed = "Could not load level file :(";

// No level comes near this: 64 MB of cells once the rows are filled.
constexpr std::size_t max_level_cells = std::size_t(1) << 24;

// Anything that is not a regular file is refused before it is opened. The file is read in 64 KiB
// chunks. A read error or text that is not valid UTF-8 goes to fail.
std::string read_level_text(const std::string& path) {
    if (const char* why = not_regular_file(path)) fail(load_failed, why);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) fail(load_failed, std::strerror(errno));
    std::string text;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    const bool broken = std::ferror(file);
    // errno is saved before fclose, because that call may overwrite it.
    const int error = errno;
    std::fclose(file);
    if (broken) fail(load_failed, std::strerror(error));
    if (!is_valid_utf8(text)) fail(load_failed, "stream did not contain valid UTF-8");
    return text;
}

// An optional plus sign, then one or more decimal digits, at most 4294967295.
uint32_t parse_value(const std::string& text) {
    // An empty token, as in ",,", fails with the empty-string reason, and a lone "+" fails as an
    // invalid digit. The value is checked after every digit, so a 64-bit value never goes above
    // 4294967295 * 10 + 9. Example: "4294967296" fails on its last digit.
    const char* why = nullptr;
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    uint64_t value = 0;
    if (text.empty()) {
        why = "cannot parse integer from empty string";
    } else if (digits.empty()) {
        why = "invalid digit found in string";
    } else {
        for (char c : digits) {
            if (c < '0' || c > '9') {
                why = "invalid digit found in string";
                break;
            }
            value = value * 10 + uint64_t(c - '0');
            if (value > UINT32_MAX) {
                why = "number too large to fit in target type";
                break;
            }
        }
    }
    if (why) fail("Could not parse! :(" + text + ")", why);
    return uint32_t(value);
}

}  // namespace

TileMap load_tile_map(std::string_view path) {
    const std::string text = read_level_text(std::string(path));

    // Every row's values one after the other, and each row's length.
    std::vector<uint32_t> values;
    std::vector<uint32_t> row_lengths;
    std::size_t row_start = 0, width = 0;
    std::string value;
    // Carriage returns are dropped, so CRLF and LF files parse the same. Only a comma ends a
    // value, and only a line feed ends a row.
    for (char c : text) {
        switch (c) {
            case '\r': break;
            case '\n':
                // width is the longest row. Each row's length is kept so that shorter rows can be
                // padded later.
                width = std::max(width, values.size() - row_start);
                row_lengths.push_back(uint32_t(values.size() - row_start));
                row_start = values.size();
                break;
            case ',':
                values.push_back(parse_value(value));
                value.clear();
                break;
            default: value += c;
        }
    }
    // What follows the last line feed is not part of the map.

    const std::size_t height = row_lengths.size();
    // Dividing instead of multiplying checks width * height against the cap without overflow.
    // Example: 5000 columns by 4000 rows is 20,000,000 cells, which is over 16,777,216, so loading
    // fails. A file with no line feed gives a 0 by 0 map.
    if (height != 0 && width > max_level_cells / height)
        fail(load_failed, "level too large: " + std::to_string(width) + " columns by " +
                              std::to_string(height) + " rows is more than " +
                              std::to_string(max_level_cells) + " cells");
    TileMap map;
    map.tiles.reserve(width * height);
    const uint32_t* row = values.data();
    for (uint32_t length : row_lengths) {
        map.tiles.insert(map.tiles.end(), row, row + length);
        // Pads each row with kind 0, which means empty. Example: rows of 3 and 5 values give width
        // 5, and the first row gets two zeros.
        map.tiles.resize(map.tiles.size() + (width - length), 0);
        row += length;
    }
    map.tile_size = 8;
    map.width = uint32_t(width);
    map.height = uint32_t(height);
    return map;
}
