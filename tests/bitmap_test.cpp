// Bitmaps: loading, creation, cutting, the plain copy and single pixels.
#include <stb_image_write.h>

#include <string>

#include "bitmap/bitmap.h"
#include "bitmap_reference.h"
#include "support.h"
#include "temp_folder.h"

namespace {

// A scratch folder of image files.
class ImageFiles : public ::testing::Test {
protected:
    // Each test gets a fresh folder when the fixture is constructed, so the files never clash
    // between tests.
    const TempFolder folder;

    // Writes tightly packed rows of w × channels bytes; a failed write is recorded but the path is
    // still returned, so the following load reports its own error.
    std::string png(const std::string& name, int w, int h, int channels,
                    std::vector<unsigned char> bytes) {
        const std::string path = (folder.path / name).string();
        EXPECT_TRUE(stbi_write_png(path.c_str(), w, h, channels, bytes.data(), w * channels));
        return path;
    }
};

}  // namespace

// Three channels load as 0xAARRGGBB with alpha 0xFF: bytes 1, 2, 3 become 0xFF010203. The stride
// equals the width and view is null for a bitmap that owns its store.
TEST_F(ImageFiles, LoadsRgbOpaque) {
    const std::string path =
        png("rgb.png", 2, 2, 3, {255, 255, 255, 1, 2, 3, 0, 0, 0, 0x80, 0x40, 0x20});
    const Bitmap b = load_bitmap(path);
    EXPECT_EQ(b.width, 2u);
    EXPECT_EQ(b.height, 2u);
    EXPECT_EQ(b.stride, 2u);
    EXPECT_EQ(b.view, nullptr);
    EXPECT_EQ(b.store, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF010203, 0xFF000000, 0xFF804020}));
}

TEST_F(ImageFiles, LoadsGreyAndAlpha) {
    // A grey byte g fills all three colour channels: 0x7F becomes 0xFF7F7F7F.
    const Bitmap grey = load_bitmap(png("grey.png", 3, 1, 1, {0, 0x7F, 0xFF}));
    EXPECT_EQ(grey.store, (std::vector<uint32_t>{0xFF000000, 0xFF7F7F7F, 0xFFFFFFFF}));

    // Colour bytes under alpha 0 never reach a cut frame.
    const Bitmap sheet =
        load_bitmap(png("alpha.png", 2, 1, 4, {0xFF, 0x00, 0x00, 0x00, 0x10, 0x20, 0x30, 0x01}));
    // Loading keeps the colour bytes under alpha 0; only cutting a frame clears them.
    EXPECT_EQ(sheet.store, (std::vector<uint32_t>{0x00FF0000, 0x01102030}));
    const Bitmap frame = cut_sheet_frame(sheet, 2, 1, {0, 0});
    EXPECT_EQ(frame.store, (std::vector<uint32_t>{0x00000000, 0x01102030}));
}

TEST_F(ImageFiles, LoadFailures) {
    const std::string missing = (folder.path / "missing.png").string();
    EXPECT_FATAL(load_bitmap(missing),
                 "Failed to load bitmap: \"" + missing + "\". Error: \"stbi_load failed\"");
    const std::string corrupt = folder.file("corrupt.png", "\x89PNG\r\n\x1a\nnot really");
    EXPECT_FATAL(load_bitmap(corrupt),
                 "Failed to load bitmap: \"" + corrupt + "\". Error: \"stbi_load failed\"");
    // The message holds the path whole, NUL included.
    using namespace std::string_literals;
    // fatal_bytes captures the whole message, and the s suffix keeps the embedded NUL in both the
    // path and the expected text.
    EXPECT_EQ(fatal_bytes([] { load_bitmap("a\0b.png"s); }),
              "Failed to load bitmap: \"a\0b.png\". Error: \"path contains null character\"\n"s);
    EXPECT_FATAL(load_bitmap("\xff.png"),
                 "Failed to load bitmap: \"\xff.png\". Error: \"path is not valid utf8\"");
}

TEST_F(ImageFiles, HighDynamicRangeIsRefused) {
    const float samples[4] = {1.5f, 0.25f, 0.0f, 1.0f};
    const std::string hdr = (folder.path / "light.hdr").string();
    ASSERT_TRUE(stbi_write_hdr(hdr.c_str(), 1, 1, 4, samples));
    EXPECT_FATAL(load_bitmap(hdr), "f32 images are not supported");
    const std::string broken = folder.file("broken.hdr", "#?RADIANCE\nnothing else\n");
    EXPECT_FATAL(load_bitmap(broken),
                 "Failed to load bitmap: \"" + broken + "\". Error: \"stbi_loadf failed\"");
}

// An 18-byte TGA header of the given size, with no pixels after it.
std::string tga_header(uint16_t w, uint16_t h) {
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    // Width and height are little-endian, low byte first: 16385 is written as 0x01, 0x40.
    bytes[12] = char(w & 0xFF), bytes[13] = char(w >> 8);
    bytes[14] = char(h & 0xFF), bytes[15] = char(h >> 8);
    bytes[16] = 32;  // bits per pixel
    return bytes;
}

// Each header carries no pixel data, so the size message can come only from the header. The limits
// are 16384 a side and 67108864 pixels in all: 8193 × 8192 exceeds the total by 8192 pixels
// although each side is within range.
TEST_F(ImageFiles, SizesBeyondTheBudgetAreRefusedBeforeDecoding) {
    const struct {
        uint16_t w, h;
    } too_large[] = {{44325, 11009}, {16385, 1}, {1, 16385}, {8193, 8192}};
    for (auto [w, h] : too_large) {
        const std::string path = folder.file("large.tga", tga_header(w, h));
        EXPECT_FATAL(load_bitmap(path),
                     "Failed to load bitmap: \"" + path + "\". Error: \"image too large: " +
                         std::to_string(w) + "x" + std::to_string(h) +
                         " pixels, more than 16384 on a side or 67108864 in all\"");
    }
    // At the side limit, a real image still loads.
    const Bitmap wide =
        load_bitmap(png("wide.png", 16384, 1, 1, std::vector<unsigned char>(16384, 0xFF)));
    EXPECT_EQ(wide.width, 16384u);
    EXPECT_EQ(wide.store, std::vector<uint32_t>(16384, 0xFFFFFFFF));
}

TEST(Bitmap, NewBorrowAndClone) {
    // A new bitmap starts zeroed, with stride equal to width and length equal to width × height.
    Bitmap owned = new_bitmap(3, 2);
    EXPECT_EQ(owned.store, std::vector<uint32_t>(6, 0));
    EXPECT_EQ(owned.stride, 3u);
    EXPECT_EQ(owned.length(), 6u);
    EXPECT_THROW(new_bitmap(uint64_t(1) << 40, uint64_t(1) << 40),
                 std::bad_alloc);                                      // the count overflows
    EXPECT_THROW(new_bitmap(0x7FFFFFFF, 0x7FFFFFFF), std::bad_alloc);  // more than a store can hold

    // Copying an owned bitmap copies its pixels: writing to the copy leaves the original at 0.
    Bitmap copy = owned;
    set_pixel(copy, 1, 1, 0xFF00FF00);
    EXPECT_EQ(get_pixel(owned, 1, 1), 0u);
    EXPECT_EQ(get_pixel(copy, 1, 1), 0xFF00FF00u);

    std::vector<uint32_t> memory(4 * 2, 7);
    // A borrowed bitmap reports the length of the memory it was given, 8 here rather than width ×
    // height; its copies write through to that memory, and pixel (2, 1) lands at 1 × 4 + 2 = 6.
    Bitmap view = borrow_bitmap(memory.data(), memory.size(), 3, 2, 4);
    EXPECT_EQ(view.length(), 8u);
    Bitmap second = view;
    set_pixel(second, 2, 1, 0xFFABCDEF);
    EXPECT_EQ(memory[6], 0xFFABCDEFu);
    EXPECT_EQ(get_pixel(view, 2, 1), 0xFFABCDEFu);
}

TEST(Bitmap, PixelAccessClips) {
    Bitmap b = new_bitmap(256, 208);
    // Coordinates outside the width or height are ignored by set_pixel, and get_pixel returns 0
    // for them.
    for (auto [x, y] : {std::pair{-1, 0}, {256, 0}, {0, 208}, {0, -1}}) {
        set_pixel(b, x, y, 0xFFFFFFFF);
        EXPECT_EQ(get_pixel(b, x, y), 0u);
    }
    EXPECT_EQ(b.store, std::vector<uint32_t>(256 * 208, 0));
    set_pixel(b, 255, 207, 0xFF123456);
    EXPECT_EQ(b.store.back(), 0xFF123456u);
    // set_pixel writes the value whole, even a fully transparent one.
    set_pixel(b, 255, 207, 0);  // no transparency test
    EXPECT_EQ(b.store.back(), 0u);
}

// Inside the width and height, the index y × stride + x is still checked against the store length:
// (1, 2) gives 9, (2, 2) gives 10 and (0, 3) gives 12, both past the 10 entries.
TEST(Bitmap, PixelIndexBeyondStoreFails) {
    std::vector<uint32_t> memory(10);
    Bitmap broken = borrow_bitmap(memory.data(), memory.size(), 4, 4, 4);
    EXPECT_EQ(get_pixel(broken, 1, 2), 0u);  // index 9 is inside
    EXPECT_FATAL(get_pixel(broken, 2, 2), "index out of bounds: the len is 10 but the index is 10");
    EXPECT_FATAL(set_pixel(broken, 0, 3, 1),
                 "index out of bounds: the len is 10 but the index is 12");
}

TEST(Bitmap, CutsSheetFrames) {
    const Bitmap sheet = numbered(4, 3);
    const Offset offsets[] = {{1, 1}, {3, 2}, {10, 0}, {-1, 0}};
    // Each offset is a frame's top-left corner in the sheet, and frame pixels outside the sheet
    // become 0: {3, 2} keeps only sheet pixel (3, 2), and {-1, 0} loses its left column.
    const std::vector<Bitmap> frames = slice_sprite_sheet(sheet, 2, 2, offsets);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].store,
              (std::vector<uint32_t>{0xFF000101, 0xFF000102, 0xFF000201, 0xFF000202}));
    EXPECT_EQ(frames[1].store, (std::vector<uint32_t>{0xFF000203, 0, 0, 0}));
    EXPECT_EQ(frames[2].store, std::vector<uint32_t>(4, 0));
    EXPECT_EQ(frames[3].store, (std::vector<uint32_t>{0, 0xFF000000, 0, 0xFF000100}));
    for (const Bitmap& f : frames) EXPECT_EQ(f.stride, 2u);
    EXPECT_TRUE(slice_sprite_sheet(sheet, 2, 2, {}).empty());
}

// Where draw_unscaled puts a numbered 16x16 source in a 256x208 frame of stride 300.
TEST(Bitmap, UnscaledCopyClipsByStride) {
    struct Case {
        int32_t x, y;
        int32_t dx0, dy0, cols, rows;  // the written rectangle, empty when cols == 0
    };
    const Bitmap src = numbered(16, 16);
    // The clip uses the width of 256, not the stride of 300: x = 250 writes 6 columns and columns
    // 256 to 299 keep 0xDEAD. At x = -3, y = -2, 13 columns and 14 rows land from the corner.
    // Extreme positions write nothing.
    for (Case c :
         {Case{-3, -2, 0, 0, 13, 14}, Case{250, 200, 250, 200, 6, 8}, Case{10, 20, 10, 20, 16, 16},
          Case{256, 0, 0, 0, 0, 0}, Case{0, 208, 0, 0, 0, 0}, Case{-16, 0, 0, 0, 0, 0},
          Case{INT32_MIN, 0, 0, 0, 0, 0}, Case{0, INT32_MAX, 0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        std::vector<uint32_t> memory(300 * 208, 0xDEAD);
        Bitmap dst = borrow_bitmap(memory.data(), memory.size(), 256, 208, 300);
        draw_unscaled(src, dst, c.x, c.y);
        for (int32_t y = 0; y < 208; ++y)
            for (int32_t x = 0; x < 300; ++x) {
                const bool inside =
                    x >= c.dx0 && x < c.dx0 + c.cols && y >= c.dy0 && y < c.dy0 + c.rows;
                // A written pixel holds the numbered source pixel at (x − c.x, y − c.y).
                const uint32_t expect =
                    inside ? 0xFF000000 | uint32_t((y - c.y) << 8 | (x - c.x)) : 0xDEAD;
                ASSERT_EQ(memory[y * 300 + x], expect) << x << ", " << y;
            }
    }
}

// Only pixels whose alpha byte is 0 are skipped; alpha 1 is copied whole, alpha included.
TEST(Bitmap, UnscaledCopySkipsTransparent) {
    Bitmap src = new_bitmap(3, 1);
    src.store = {0x00FFFFFF, 0x01FFFFFF, 0x00000000};
    Bitmap dst = new_bitmap(3, 1);
    dst.store = {5, 6, 7};
    draw_unscaled(src, dst, 0, 0);
    EXPECT_EQ(dst.store, (std::vector<uint32_t>{5, 0x01FFFFFF, 7}));
}
