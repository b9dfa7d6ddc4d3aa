// The presenter's choices from what the device and surface offer.
#pragma once
#include <vulkan/vulkan_core.h>

#include <cstdint>
#include <optional>
#include <span>

// The lowest allowed type whose flags are exactly host visible, coherent and
// cached; else the lowest allowed one that is at least host visible and coherent.
std::optional<uint32_t> find_memory_type(const VkPhysicalDeviceMemoryProperties& properties,
                                         uint32_t allowed_types);
// The first listed format; B8G8R8A8_UNORM in its colour space when it is
// UNDEFINED, and its UNORM twin when it is an sRGB format whose twin is listed
// in the same colour space. Stops when none is listed.
VkSurfaceFormatKHR choose_surface_format(std::span<const VkSurfaceFormatKHR> formats);
// Immediate when listed, else FIFO.
VkPresentModeKHR choose_present_mode(std::span<const VkPresentModeKHR> modes);
// The surface's current extent, or the window's size where the surface leaves
// the extent to the swapchain.
VkExtent2D swapchain_extent(const VkSurfaceCapabilitiesKHR& capabilities, VkExtent2D window);
// Where the logical screen goes: (295, 0) to (1624, 1080), kept inside the
// swapchain image.
struct BlitTarget {
    VkOffset3D min, max;
};
BlitTarget blit_target(VkExtent2D extent);
