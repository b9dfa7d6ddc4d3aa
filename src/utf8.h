// UTF-8 decoding and validation for paths, text and the level file.
#pragma once
#include <cstdint>
#include <string_view>

inline constexpr char32_t malformed_utf8 = 0xFFFFFFFF;

// Decodes the character at text[i] and moves i past it. A malformed sequence
// (a stray byte, a cut-off or overlong sequence, a surrogate or a value above
// U+10FFFF) gives malformed_utf8 and moves i past its lead and the
// continuation bytes that came with it.
inline char32_t next_utf8(std::string_view text, std::size_t& i) {
    const unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    // The lead byte gives the number of continuation bytes and the smallest
    // value that needs them.
    int more;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        min = 0x10000;
    } else {
        return malformed_utf8;
    }
    char32_t c = lead & (0x3F >> more);
    for (; more > 0; --more) {
        if (i >= text.size() || (text[i] & 0xC0) != 0x80) return malformed_utf8;
        c = c << 6 | (text[i++] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return malformed_utf8;
    return c;
}

inline bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (next_utf8(text, i) == malformed_utf8) return false;
    return true;
}
