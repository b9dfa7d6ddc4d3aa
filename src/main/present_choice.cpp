/*
 * The presenter's choices, made from Vulkan query results: a memory type for the host-written
 * frame images, the swapchain's format, present mode and extent, and where the frame lands in the
 * swapchain image. Nothing here calls Vulkan, and only choose_surface_format can stop.
 */
#include "main/present_choice.h"

#include <algorithm>
#include <utility>

#include "fail.h"

std::optional<uint32_t> find_memory_type(const VkPhysicalDeviceMemoryProperties& properties,
                                         uint32_t allowed_types) {
    constexpr VkMemoryPropertyFlags coherent =
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    constexpr VkMemoryPropertyFlags cached = coherent | VK_MEMORY_PROPERTY_HOST_CACHED_BIT;
    // The count is capped at the array's size, so memoryTypes is never read past its end.
    const uint32_t count = std::min(properties.memoryTypeCount, uint32_t(VK_MAX_MEMORY_TYPES));
    auto search = [&](auto matches) -> std::optional<uint32_t> {
        // Type i counts only when bit i of allowed_types is set: with allowed_types 0b110, types 1
        // and 2 are tried and type 0 is skipped.
        for (uint32_t i = 0; i < count; ++i)
            if ((allowed_types >> i & 1) && matches(properties.memoryTypes[i].propertyFlags))
                return i;
        return std::nullopt;
    };
    // This pass needs an exact match, so a type that is also device local misses it; the next pass
    // accepts extra flags and can still take that type.
    if (auto exact = search([](VkMemoryPropertyFlags f) { return f == cached; })) return exact;
    return search([](VkMemoryPropertyFlags f) { return (f & coherent) == coherent; });
}

namespace {

// The 8-bit sRGB formats and their UNORM twins.
constexpr std::pair<VkFormat, VkFormat> unorm_twins[] = {
    {VK_FORMAT_B8G8R8A8_SRGB, VK_FORMAT_B8G8R8A8_UNORM},
    {VK_FORMAT_R8G8B8A8_SRGB, VK_FORMAT_R8G8B8A8_UNORM},
    {VK_FORMAT_A8B8G8R8_SRGB_PACK32, VK_FORMAT_A8B8G8R8_UNORM_PACK32},
    {VK_FORMAT_B8G8R8_SRGB, VK_FORMAT_B8G8R8_UNORM},
    {VK_FORMAT_R8G8B8_SRGB, VK_FORMAT_R8G8B8_UNORM},
    {VK_FORMAT_R8G8_SRGB, VK_FORMAT_R8G8_UNORM},
    {VK_FORMAT_R8_SRGB, VK_FORMAT_R8_UNORM},
};

}  // namespace

VkSurfaceFormatKHR choose_surface_format(std::span<const VkSurfaceFormatKHR> formats) {
    if (formats.empty()) fail("Unable to find suitable surface format.");
    VkSurfaceFormatKHR format = formats[0];
    // An UNDEFINED first entry leaves the format open; its colour space is kept.
    if (format.format == VK_FORMAT_UNDEFINED) {
        format.format = VK_FORMAT_B8G8R8A8_UNORM;
        return format;
    }
    // Into an sRGB format the blit would re-encode the drawn values,
    // brightening every colour: its UNORM twin copies them as drawn.
    for (auto [srgb, unorm] : unorm_twins) {
        if (format.format != srgb) continue;
        // Every listed format is searched for the twin, and the first one in the same colour space
        // is returned.
        for (VkSurfaceFormatKHR listed : formats)
            if (listed.format == unorm && listed.colorSpace == format.colorSpace) return listed;
    }
    return format;
}

VkPresentModeKHR choose_present_mode(std::span<const VkPresentModeKHR> modes) {
    // FIFO is the one mode Vulkan requires every surface to support, so it needs no lookup.
    return std::ranges::find(modes, VK_PRESENT_MODE_IMMEDIATE_KHR) != modes.end()
               ? VK_PRESENT_MODE_IMMEDIATE_KHR
               : VK_PRESENT_MODE_FIFO_KHR;
}

VkExtent2D swapchain_extent(const VkSurfaceCapabilitiesKHR& capabilities, VkExtent2D window) {
    return capabilities.currentExtent.width == UINT32_MAX ? window : capabilities.currentExtent;
}

BlitTarget blit_target(VkExtent2D extent) {
    // For example, a 1920×1080 extent gives (295, 0) to (1624, 1080) and 1280×720 gives (295, 0)
    // to (1280, 720). A 200×100 extent gives a min x of 200, so the left edge never passes the
    // right.
    const auto w = int32_t(std::min(extent.width, 1624u));
    const auto h = int32_t(std::min(extent.height, 1080u));
    return {{std::min(295, w), 0, 0}, {w, h, 1}};
}
