// Scaled, mirrored and recoloured copies.
#include <array>

#include "bitmap/bitmap.h"
#include "bitmap/placement.h"
#include "fail.h"

namespace {

// The player's two skin colours (red, green, blue only) and what each variant
// turns them into.
constexpr uint32_t first_key = 0xFFDCB9, second_key = 0xE9BE93;

struct Recolour {
    uint32_t first, second;
};

constexpr std::array<Recolour, 5> recolour_palette = {{
    {0x3F372E, 0x3A2F24},  // none
    {0xBA1102, 0x681102},  // red
    {0x096509, 0x224202},  // green
    {0x2211B7, 0x221168},  // blue
    {0xDCAF00, 0xB57C41},  // king
}};

}  // namespace

void draw_scaled(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                 float scale_y) {
    if (scale_too_small(scale_x, scale_y)) return;
    place_scaled(src, dst, scaled_placement(src, dst, x, y, scale_x, scale_y),
                 per_pixel([](uint32_t p, uint32_t) { return p; }));
}

void draw_scaled_variant(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                         float scale_y, uint32_t variant) {
    if (scale_too_small(scale_x, scale_y)) return;
    const Recolour colours = at(recolour_palette, variant);
    place_scaled(src, dst, scaled_placement(src, dst, x, y, scale_x, scale_y),
                 per_pixel([colours](uint32_t p, uint32_t) {
                     const uint32_t q = p & 0xFFFFFF;
                     return q == first_key ? colours.first : q == second_key ? colours.second : q;
                 }));
}
