// The level file: rows of comma-terminated tile numbers.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "fail.h"
#include "utf8.h"
#include "game/tilemap/tilemap.h"

namespace {

constexpr std::string_view load_failed = "Could not load level file :(";

std::string read_level_text(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) fail(load_failed, std::strerror(errno));
    std::string text;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    const bool broken = std::ferror(file);
    const int error = errno;
    std::fclose(file);
    if (broken) fail(load_failed, std::strerror(error));
    if (!is_valid_utf8(text)) fail(load_failed, "stream did not contain valid UTF-8");
    return text;
}

// An optional plus sign, then one or more decimal digits, at most 4294967295.
uint32_t parse_value(const std::string& text) {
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

    std::vector<std::vector<uint32_t>> rows;
    std::vector<uint32_t> row;
    std::string value;
    std::size_t width = 0;
    for (char c : text) {
        switch (c) {
        case '\r':
            break;
        case '\n':
            width = std::max(width, row.size());
            rows.push_back(std::move(row));
            row.clear();
            break;
        case ',':
            row.push_back(parse_value(value));
            value.clear();
            break;
        default:
            value += c;
        }
    }
    // What follows the last line feed is not part of the map.

    TileMap map;
    map.tiles.reserve(width * rows.size());
    for (const auto& r : rows) {
        map.tiles.insert(map.tiles.end(), r.begin(), r.end());
        map.tiles.resize(map.tiles.size() + (width - r.size()), 0);
    }
    map.tile_size = 8;
    map.width = uint32_t(width);
    map.height = uint32_t(rows.size());
    return map;
}
