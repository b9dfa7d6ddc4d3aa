/*
 * Checks the presenter's choices against tables of inputs and expected results. It covers which
 * memory type is picked from the allowed ones, which surface format and present mode are used,
 * what extent the swapchain takes, and where the fixed blit rectangle falls inside an image of any
 * size. Each test fills plain Vulkan structs by hand, so no device or window is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "main/present_choice.h"
#include "support.h"

namespace {

// Makes one memory type per entry, in order, and sets memoryTypeCount to match. There can be at
// most VK_MAX_MEMORY_TYPES (32) entries.
VkPhysicalDeviceMemoryProperties memory_types(std::vector<VkMemoryPropertyFlags> flags) {
    VkPhysicalDeviceMemoryProperties p{};
    p.memoryTypeCount = uint32_t(flags.size());
    for (std::size_t i = 0; i < flags.size(); ++i) p.memoryTypes[i].propertyFlags = flags[i];
    return p;
}

}  // namespace

// Flags are Vulkan property bits: 0x1 device-local, 0x2 host-visible, 0x4 host-coherent, 0x8
// host-cached. Bit i of `allowed` permits type i. For example, {0xF, 0x6} with 0b11 has no type of
// exactly 0xE, so the first type holding both 0x6 bits wins, which is index 0.
TEST(FindMemoryType, ExactCachedTypeFirstThenAnyCoherent) {
    struct Case {
        std::vector<VkMemoryPropertyFlags> flags;
        uint32_t allowed;
        std::optional<uint32_t> chosen;
    };
    const std::vector<Case> cases = {
        {{0x7, 0xE}, 0b11, 1},         // device-local coherent loses to the exact cached type
        {{0xF, 0x6}, 0b11, 0},         // no exact match: the first that holds 0x6
        {{0xE, 0x6}, 0b10, 1},         // the exact type is not allowed by the image
        {{0x1, 0x2, 0x4}, 0b111, {}},  // visible or coherent alone is not enough
        {{0x6, 0x6}, 0b00, {}},        // nothing allowed
        {{0x6, 0xE, 0xE}, 0b101, 2},   // the lowest allowed exact type
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_memory_type(memory_types(c.flags), c.allowed), c.chosen);

    // Bits past memoryTypeCount are not types.
    VkPhysicalDeviceMemoryProperties p = memory_types({0x1});
    // Type 1 would be the exact cached type and its bit is allowed, but memoryTypeCount is 1, so
    // it must be ignored.
    p.memoryTypes[1].propertyFlags = 0xE;
    EXPECT_EQ(find_memory_type(p, 0b11), std::nullopt);
}

// An sRGB first entry is swapped for its UNORM twin only when that twin is listed in the same
// colour space. With UNDEFINED first, the B8G8R8A8_UNORM fallback takes the first entry's colour
// space.
TEST(ChooseSurfaceFormat, FirstEntryOrItsUnormTwin) {
    constexpr VkColorSpaceKHR srgb = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR,
                              p3 = VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT;
    struct Case {
        std::vector<VkSurfaceFormatKHR> listed;
        VkSurfaceFormatKHR chosen;
    };
    const Case cases[] = {
        // UNDEFINED first: B8G8R8A8_UNORM in the first entry's colour space.
        {{{VK_FORMAT_UNDEFINED, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT},
          {VK_FORMAT_R8G8B8A8_UNORM, srgb}},
         {VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT}},
        // A UNORM first entry stays, whatever else is listed.
        {{{VK_FORMAT_R8G8B8A8_UNORM, srgb}, {VK_FORMAT_B8G8R8A8_UNORM, srgb}},
         {VK_FORMAT_R8G8B8A8_UNORM, srgb}},
        {{{VK_FORMAT_R8G8B8A8_UNORM, srgb},
          {VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT}},
         {VK_FORMAT_R8G8B8A8_UNORM, srgb}},
        // An sRGB first entry whose twin is listed: the twin, in the same colour space.
        {{{VK_FORMAT_B8G8R8A8_SRGB, srgb}, {VK_FORMAT_B8G8R8A8_UNORM, srgb}},
         {VK_FORMAT_B8G8R8A8_UNORM, srgb}},
        {{{VK_FORMAT_R8G8B8A8_SRGB, srgb},
          {VK_FORMAT_B8G8R8A8_UNORM, srgb},
          {VK_FORMAT_R8G8B8A8_UNORM, srgb}},
         {VK_FORMAT_R8G8B8A8_UNORM, srgb}},
        {{{VK_FORMAT_A8B8G8R8_SRGB_PACK32, p3},
          {VK_FORMAT_A8B8G8R8_UNORM_PACK32, srgb},
          {VK_FORMAT_A8B8G8R8_UNORM_PACK32, p3}},
         {VK_FORMAT_A8B8G8R8_UNORM_PACK32, p3}},
        // No twin, or the twin only in another colour space: the first entry.
        {{{VK_FORMAT_B8G8R8A8_SRGB, srgb}, {VK_FORMAT_R8G8B8A8_UNORM, srgb}},
         {VK_FORMAT_B8G8R8A8_SRGB, srgb}},
        {{{VK_FORMAT_B8G8R8A8_SRGB, srgb}, {VK_FORMAT_B8G8R8A8_UNORM, p3}},
         {VK_FORMAT_B8G8R8A8_SRGB, srgb}},
    };
    for (const Case& c : cases) {
        const VkSurfaceFormatKHR f = choose_surface_format(c.listed);
        // The streamed format tells the failing row apart, since the table rows carry no labels.
        EXPECT_EQ(f.format, c.chosen.format) << "first listed " << c.listed[0].format;
        EXPECT_EQ(f.colorSpace, c.chosen.colorSpace) << "first listed " << c.listed[0].format;
    }
    // An empty list has no first entry to fall back on, so it must stop with this message.
    EXPECT_FATAL(choose_surface_format({}), "Unable to find suitable surface format.");
}

// Mailbox and FIFO relaxed are never chosen, even when listed first.
TEST(ChoosePresentMode, ImmediateWhenListedElseFifo) {
    struct Case {
        std::vector<VkPresentModeKHR> modes;
        VkPresentModeKHR chosen;
    };
    const std::vector<Case> cases = {
        {{VK_PRESENT_MODE_MAILBOX_KHR, VK_PRESENT_MODE_FIFO_KHR}, VK_PRESENT_MODE_FIFO_KHR},
        {{VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR}, VK_PRESENT_MODE_IMMEDIATE_KHR},
        {{VK_PRESENT_MODE_FIFO_RELAXED_KHR, VK_PRESENT_MODE_FIFO_KHR}, VK_PRESENT_MODE_FIFO_KHR},
        {{VK_PRESENT_MODE_FIFO_KHR}, VK_PRESENT_MODE_FIFO_KHR},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_present_mode(c.modes), c.chosen);
}

TEST(SwapchainExtent, CurrentExtentUnlessLeftToTheSwapchain) {
    VkSurfaceCapabilitiesKHR caps{};
    caps.currentExtent = {1920, 1080};
    EXPECT_EQ(swapchain_extent(caps, {640, 480}).width, 1920u);
    // UINT32_MAX in both fields leaves the size to the swapchain, so the second argument is used
    // instead.
    caps.currentExtent = {UINT32_MAX, UINT32_MAX};
    const VkExtent2D e = swapchain_extent(caps, {1920, 1080});
    EXPECT_EQ(e.width, 1920u);
    EXPECT_EQ(e.height, 1080u);
}

// The target spans x 295 to 1624 and the full height, with each end clamped to the image. For
// 200x100 both x ends become 200, an empty rectangle instead of one past the edge. z runs 0 to 1,
// one layer of depth.
TEST(BlitTarget, FixedRectangleKeptInsideTheImage) {
    struct Case {
        VkExtent2D extent;
        int32_t x0, x1, y1;
    };
    for (Case c : {Case{{1920, 1080}, 295, 1624, 1080}, Case{{1624, 1080}, 295, 1624, 1080},
                   Case{{1280, 720}, 295, 1280, 720}, Case{{200, 100}, 200, 200, 100},
                   Case{{0, 0}, 0, 0, 0}}) {
        const BlitTarget t = blit_target(c.extent);
        EXPECT_EQ(t.min.x, c.x0);
        EXPECT_EQ(t.min.y, 0);
        EXPECT_EQ(t.min.z, 0);
        EXPECT_EQ(t.max.x, c.x1);
        EXPECT_EQ(t.max.y, c.y1);
        EXPECT_EQ(t.max.z, 1);
    }
}
