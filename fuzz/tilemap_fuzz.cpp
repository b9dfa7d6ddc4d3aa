// libFuzzer target: any bytes as the level file. A map that is read holds the
// rows that the text lays out and, written out again, reads back to the same
// rows; a failure prints one of the reader's two messages, and a parse failure
// names the first value's text that is not a number. Anything else, a crash
// included, is a fault.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fail.h"
#include "game/tilemap/tilemap.h"
#include "temp_folder.h"

namespace {

// The reader on a file, with what it prints on standard error.
std::optional<TileMap> read_level(const std::string& path, std::string& printed) {
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* capture = open_memstream(&buffer, &length);
    if (!capture) std::abort();
    std::FILE* const saved = stderr;
    stderr = capture;
    std::optional<TileMap> map;
    try {
        map = load_tile_map(path);
    } catch (const Fatal&) {
    }
    stderr = saved;
    std::fclose(capture);
    printed.assign(buffer, length);
    std::free(buffer);
    return map;
}

// The texts of the values in the order they are read: everything up to each
// comma, without carriage returns and line feeds.
std::vector<std::string> value_texts(std::string_view text) {
    std::vector<std::string> texts;
    std::string value;
    for (char c : text) {
        if (c == ',') {
            texts.push_back(value);
            value.clear();
        } else if (c != '\r' && c != '\n') {
            value += c;
        }
    }
    return texts;
}

// The value of the leading digits (after an optional plus sign), capped just
// above the largest level value; `all` tells whether nothing else follows.
uint64_t leading_value(std::string_view text, bool& all) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    uint64_t value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<uint64_t>(value * 10 + uint64_t(text[i] - '0'), uint64_t(UINT32_MAX) + 1);
    all = i > 0 && i == text.size();
    return value;
}

bool is_number(std::string_view text) {
    bool all;
    return leading_value(text, all) <= UINT32_MAX && all;
}

constexpr std::string_view empty_text = "cannot parse integer from empty string";
constexpr std::string_view invalid_digit = "invalid digit found in string";
constexpr std::string_view too_large = "number too large to fit in target type";

// The parse failure's cause for a text that is not a number; an overflow met
// before the first stray character may be reported either way.
bool cause_fits(std::string_view text, std::string_view cause) {
    if (text.empty()) return cause == empty_text;
    bool all;
    const bool overflows = leading_value(text, all) > UINT32_MAX;
    if (all) return cause == too_large;
    return cause == invalid_digit || (overflows && cause == too_large);
}

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The two failure messages: an unreadable file (here only text that is not
// UTF-8, so a byte above 0x7F), or the first value's text that is not a number.
bool expected_failure(std::string_view input, std::string_view printed) {
    constexpr std::string_view load = "Could not load level file :(: ";
    constexpr std::string_view parse = "Could not parse! :(";
    if (printed.empty() || printed.back() != '\n') return false;
    printed.remove_suffix(1);
    if (starts_with(printed, load))
        return printed.size() > load.size() && std::any_of(input.begin(), input.end(), [](char c) {
                   return (unsigned char)c > 0x7F;
               });
    if (!starts_with(printed, parse)) return false;
    const std::vector<std::string> texts = value_texts(input);
    const auto bad = std::find_if(texts.begin(), texts.end(),
                                  [](const std::string& t) { return !is_number(t); });
    if (bad == texts.end()) return false;
    const std::string head = std::string(parse) + *bad + "): ";
    return starts_with(printed, head) && cause_fits(*bad, printed.substr(head.size()));
}

// The rows as the format lays them out: a row per line feed, holding the
// values whose commas stand in its line, filled with 0 to the longest row.
bool rows_match(const TileMap& map, std::string_view input, const std::vector<std::string>& texts) {
    std::vector<std::size_t> lengths;
    std::size_t commas = 0;
    for (char c : input) {
        if (c == ',') ++commas;
        if (c == '\n') lengths.push_back(std::exchange(commas, 0));
    }
    const std::size_t width =
        lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    if (map.width != width || map.height != lengths.size()) return false;
    std::size_t next = 0;
    for (std::size_t row = 0; row < lengths.size(); ++row)
        for (std::size_t column = 0; column < width; ++column) {
            bool all;
            const uint64_t value = column < lengths[row] ? leading_value(texts[next++], all) : 0;
            if (map.tiles[row * width + column] != value) return false;
        }
    return true;
}

// The map in the form that reads as written: every value with its comma,
// every row with its line feed.
std::string written_out(const TileMap& map) {
    std::string text;
    for (uint32_t row = 0; row < map.height; ++row) {
        for (uint32_t column = 0; column < map.width; ++column)
            text += std::to_string(map.tiles[std::size_t(row) * map.width + column]) + ',';
        text += '\n';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TempFolder folder("/dev/shm");  // in memory, removed at exit
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string printed;
    const std::optional<TileMap> map = read_level(folder.file("level.txt", input), printed);
    if (!map) {
        if (!expected_failure(input, printed)) std::abort();
        return 0;
    }
    if (!printed.empty()) std::abort();
    const std::vector<std::string> texts = value_texts(input);
    if (!std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return is_number(t); }))
        std::abort();
    if (map->tiles.size() != std::size_t(map->width) * map->height || map->tile_size != 8)
        std::abort();
    if (!rows_match(*map, input, texts)) std::abort();

    const std::optional<TileMap> reread =
        read_level(folder.file("again.txt", written_out(*map)), printed);
    if (!reread || reread->width != map->width || reread->height != map->height ||
        reread->tiles != map->tiles)
        std::abort();

    // Queries anywhere around the map stay in bounds.
    const std::vector<uint32_t> flags(20, 1), colours(20, 0xFFFFFFFF);
    for (float y : {-9.f, -3.f, 0.f, 7.9f, float(map->height) * 8 - 1, float(map->height) * 8})
        for (float x : {-9.f, -3.f, 0.f, 7.9f, float(map->width) * 8 - 1, float(map->width) * 8}) {
            const int32_t c = int32_t(x / 8), r = int32_t(y / 8);
            const bool inside =
                c >= 0 && r >= 0 && uint32_t(c) < map->width && uint32_t(r) < map->height;
            const bool known = inside && map->tiles[std::size_t(r) * map->width + c] <= 20;
            if (!inside || known) (void)tile_flags_at(*map, x, y, flags, colours, 0xFF00FF00);
        }
    return 0;
}
