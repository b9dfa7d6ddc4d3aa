// Five picture layers behind the level, each scrolling at its own share of the camera.
#include "game/background/background.h"

#include <array>
#include <cmath>

#include "convert.h"
#include "fail.h"

namespace {

// Layer i moves by parallax_factors[i] of the camera's movement. The sixth
// factor has no layer: it is deliberate, the table bounds the list, and a
// seventh layer stops the program as an index out of range.
constexpr std::array<float, 6> parallax_factors = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};

// The layer row shown at the frame's top.
constexpr int32_t layer_top = 116;

}  // namespace

std::vector<Bitmap> load_backgrounds() {
    std::vector<Bitmap> layers;
    for (const char* path :
         {"assets/backgrounds/1.png", "assets/backgrounds/2.png", "assets/backgrounds/3.png",
          "assets/backgrounds/4.png", "assets/backgrounds/5.png"})
        layers.push_back(load_bitmap(path));
    return layers;
}

void draw_backgrounds(const std::vector<Bitmap>& layers, Bitmap& frame, float camera_x,
                      uint32_t light_colour, const Bitmap& ambient_map, const Bitmap& light_map,
                      int32_t map_x, int32_t map_y) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const float f = at(parallax_factors, i);
        const Bitmap& layer = layers[i];
        const int32_t w = int32_t(layer.width);
        const int32_t h = int32_t(layer.height);
        const int32_t x = trunc_sat<int32_t>(std::fmod(-f * camera_x, float(w)));
        const Offset copies[4] = {
            {x, -layer_top}, {x + w, -layer_top}, {x, h - layer_top}, {x + w, h - layer_top}};
        for (const Offset& p : copies)
            draw_scaled_lit(layer, frame, p.x, p.y, 1.0f, 1.0f, light_colour, ambient_map,
                            light_map, map_x, map_y);
    }
}
