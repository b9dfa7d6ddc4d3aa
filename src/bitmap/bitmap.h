// Bitmap: 32-bit 0xAARRGGBB pixels, owned or borrowed, and every drawing
// operation on it. A source pixel with alpha byte 0 is transparent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct Font;

struct Bitmap {
    std::vector<uint32_t> store;  // owned pixels; empty for a view
    uint32_t* view = nullptr;     // borrowed pixels, or null when owned
    std::size_t view_length = 0;
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t stride = 0;  // pixels from one row start to the next

    uint32_t* pixels() { return view ? view : store.data(); }
    const uint32_t* pixels() const { return view ? view : store.data(); }
    std::size_t length() const { return view ? view_length : store.size(); }
};

struct Offset {
    int32_t x, y;
};

// Loading, creation, cutting (start-up).
Bitmap load_bitmap(std::string_view path);
Bitmap new_bitmap(uint64_t width, uint64_t height);
Bitmap borrow_bitmap(uint32_t* pixels, std::size_t length, uint64_t width, uint64_t height,
                     uint64_t stride);
Bitmap cut_sheet_frame(const Bitmap& sheet, uint64_t frame_width, uint64_t frame_height,
                       Offset offset);
std::vector<Bitmap> slice_sprite_sheet(const Bitmap& sheet, uint64_t frame_width,
                                       uint64_t frame_height, std::span<const Offset> offsets);

// Plain copies and single pixels.
void draw_unscaled(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y);
void set_pixel(Bitmap& dst, int32_t x, int32_t y, uint32_t colour);
uint32_t get_pixel(const Bitmap& src, int32_t x, int32_t y);

// Scaled (negative scale mirrors) and recoloured copies.
void draw_scaled(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                 float scale_y);
void draw_scaled_variant(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                         float scale_y, uint32_t variant);

// Lit copies.
void draw_scaled_lit(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                     float scale_y, uint32_t light_colour, const Bitmap& ambient_map,
                     const Bitmap& light_map, int32_t map_x, int32_t map_y);
void draw_scaled_lit_at(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, float scale_x,
                        float scale_y, bool gated, uint32_t gate_colour, uint32_t light_colour,
                        const Bitmap& ambient_map, const Bitmap& light_map, int32_t map_x,
                        int32_t map_y);
void draw_lit_at(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y, bool gated,
                 uint32_t gate_colour, uint32_t light_colour, const Bitmap& ambient_map,
                 const Bitmap& light_map, int32_t map_x, int32_t map_y);

// Text in the built-in font, with a one-pixel shadow.
void draw_text(Bitmap& dst, const Font& font, std::string_view text, int32_t x, int32_t y,
               uint32_t colour);
