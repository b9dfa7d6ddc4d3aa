// The parallax background layers.
#pragma once
#include <cstdint>
#include <vector>

#include "bitmap/bitmap.h"

// The five layers in the order draw_backgrounds pairs them with parallax factors, the still one
// first.
std::vector<Bitmap> load_backgrounds();
// Draws each layer four times, tiled two by two, lit through both maps.
void draw_backgrounds(const std::vector<Bitmap>& layers, Bitmap& frame, float camera_x,
                      uint32_t light_colour, const Bitmap& ambient_map, const Bitmap& light_map,
                      int32_t map_x, int32_t map_y);
