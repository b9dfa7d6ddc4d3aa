/*
 * Loads image files through stb_image into owned 0xAARRGGBB bitmaps, creates blank and borrowed
 * bitmaps, cuts sprite-sheet frames, and reads or writes single pixels. A load checks the path,
 * the file kind and the header's size before decoding, and refuses HDR images. A frame is a zeroed
 * bitmap onto which the sheet is copied, shifted by the negated offset.
 */
#include "bitmap/bitmap.h"

#include <stb_image.h>

#include <memory>
#include <new>
#include <string>

#include "bitmap/placement.h"
#include "fail.h"
#include "regular_file.h"
#include "utf8.h"

namespace {

[[noreturn]] void fail_load(std::string_view path, std::string_view error) {
    fail("Failed to load bitmap: \"" + std::string(path) + "\". Error: \"" + std::string(error) +
         "\"");
}

// No art of the game comes near these: an image whose header claims more is
// refused before it is decoded.
constexpr int max_image_side = 16384;
// 2^26 pixels: 8192 by 8192 and 16384 by 4096 pass exactly. 16384 by 16384 passes the side test
// but fails this one.
constexpr int64_t max_image_pixels = int64_t(1) << 26;

// RGBA bytes -> 0xAARRGGBB.
uint32_t pack_rgba_pixel(const unsigned char* b) {
    // Bytes 0x11, 0x22, 0x33, 0x44 (r, g, b, a) give 0x44112233.
    return uint32_t(b[3]) << 24 | uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | uint32_t(b[2]);
}

}  // namespace

Bitmap load_bitmap(std::string_view path) {
    // This is checked before the std::string is built, because c_str() would end the path at the
    // first null.
    if (path.find('\0') != std::string_view::npos) fail_load(path, "path contains null character");
    if (!is_valid_utf8(path)) fail_load(path, "path is not valid utf8");
    const std::string name(path);
    if (const char* why = not_regular_file(name)) fail_load(path, why);
    int w = 0, h = 0, channels = 0;
    // A header that stb_image cannot read is left to the decoding, which reports it.
    if (stbi_info(name.c_str(), &w, &h, &channels) &&
        (w > max_image_side || h > max_image_side || int64_t(w) * h > max_image_pixels))
        fail_load(path, "image too large: " + std::to_string(w) + "x" + std::to_string(h) +
                            " pixels, more than " + std::to_string(max_image_side) +
                            " on a side or " + std::to_string(max_image_pixels) + " in all");
    // An HDR file is still decoded, so a broken one reports the decoding failure. A readable one
    // is freed and then refused.
    if (stbi_is_hdr(name.c_str())) {
        float* data = stbi_loadf(name.c_str(), &w, &h, &channels, 4);
        if (!data) fail_load(path, "stbi_loadf failed");
        stbi_image_free(data);
        fail("f32 images are not supported");
    }
    // Asking for 4 channels gives 4 bytes per pixel whatever the file holds. The unique_ptr frees
    // the buffer on every exit.
    const std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(name.c_str(), &w, &h, &channels, 4), stbi_image_free);
    if (!data) fail_load(path, "stbi_load failed");
    Bitmap bitmap;
    bitmap.width = uint64_t(w);
    bitmap.height = uint64_t(h);
    bitmap.stride = uint64_t(w);
    bitmap.store.resize(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < bitmap.store.size(); ++i)
        bitmap.store[i] = pack_rgba_pixel(data.get() + 4 * i);
    return bitmap;
}

Bitmap new_bitmap(uint64_t width, uint64_t height) {
    Bitmap bitmap;
    // A pixel count that no store can hold fails like any allocation too large.
    if (height != 0 && width > bitmap.store.max_size() / height) throw std::bad_alloc();
    bitmap.store.assign(width * height, 0);
    bitmap.width = width;
    bitmap.height = height;
    bitmap.stride = width;
    return bitmap;
}

Bitmap borrow_bitmap(uint32_t* pixels, std::size_t length, uint64_t width, uint64_t height,
                     uint64_t stride) {
    Bitmap bitmap;
    bitmap.view = pixels;
    bitmap.view_length = length;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.stride = stride;
    return bitmap;
}

Bitmap cut_sheet_frame(const Bitmap& sheet, uint64_t frame_width, uint64_t frame_height,
                       Offset offset) {
    // Sheet point (offset.x, offset.y) lands on the frame's (0, 0). With offset (16, 8), a 16 by
    // 16 frame takes sheet columns 16 to 31 and rows 8 to 23. Parts off the sheet stay 0.
    Bitmap frame = new_bitmap(frame_width, frame_height);
    draw_unscaled(sheet, frame, -offset.x, -offset.y);
    return frame;
}

std::vector<Bitmap> slice_sprite_sheet(const Bitmap& sheet, uint64_t frame_width,
                                       uint64_t frame_height, std::span<const Offset> offsets) {
    std::vector<Bitmap> frames;
    frames.reserve(offsets.size());
    for (Offset offset : offsets)
        frames.push_back(cut_sheet_frame(sheet, frame_width, frame_height, offset));
    return frames;
}

void draw_unscaled(const Bitmap& src, Bitmap& dst, int32_t x, int32_t y) {
    place_unscaled(src, dst, x, y, per_pixel([](uint32_t p, uint32_t) { return p; }));
}

void set_pixel(Bitmap& dst, int32_t x, int32_t y, uint32_t colour) {
    if (x < 0 || y < 0 || uint64_t(x) >= dst.width || uint64_t(y) >= dst.height) return;
    const std::size_t index = std::size_t(y) * dst.stride + std::size_t(x);
    // Bitmaps made here keep stride times height within the store. A borrowed view whose length
    // falls short of that can reach this failure.
    if (index >= dst.length()) fail_index(dst.length(), index);
    dst.pixels()[index] = colour;
}

uint32_t get_pixel(const Bitmap& src, int32_t x, int32_t y) {
    // Points outside the bitmap read as 0, a transparent pixel.
    if (x < 0 || y < 0 || uint64_t(x) >= src.width || uint64_t(y) >= src.height) return 0;
    const std::size_t index = std::size_t(y) * src.stride + std::size_t(x);
    if (index >= src.length()) fail_index(src.length(), index);
    return src.pixels()[index];
}
