// Vulkan presentation: the logical screen's frame lives in mapped host memory
// of a linear image; each pass one nearest-neighbour blit enlarges it into the
// acquired swapchain image, which is then presented.
#pragma once
#include <vulkan/vulkan_core.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bitmap/bitmap.h"
#include "bitmap/screen.h"
#include "main/platform.h"
#include "main/vulkan.h"
#include "main/window.h"

struct FrameMemory {
    VkDeviceMemory memory = VK_NULL_HANDLE;
    void* mapped = nullptr;  // mapped once, never unmapped
};

// Built once; releasing it frees its lists and the loader library only: the
// Vulkan objects end with the process.
struct Presenter {
    VulkanLibrary loader;
    GlobalCommands vkg;
    VkInstance instance = VK_NULL_HANDLE;
    InstanceCommands vki;
    VkPhysicalDevice physical_device = VK_NULL_HANDLE;
    uint32_t queue_family = 0;
    VkDevice device = VK_NULL_HANDLE;
    DeviceCommands vkd;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    VkExtent2D extent{};
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    std::vector<VkImage> swapchain_images;
    VkQueue queue = VK_NULL_HANDLE;
    VkCommandPool command_pool = VK_NULL_HANDLE;
    std::array<VkCommandBuffer, 2> command_buffers{};
    std::array<VkImage, 2> frame_images{};
    uint64_t frame_stride = 0;
    uint64_t frame_offset = 0;
    std::array<FrameMemory, 2> frame_memories{};
    std::array<VkSemaphore, 2> image_available{};
    std::array<VkSemaphore, 2> render_finished{};
    std::array<VkFence, 2> frame_fences{};
    // A slot's frame image leaves its created layout in the slot's first pass.
    std::array<bool, 2> frame_image_used{};
};

struct Frame {
    uint32_t image_index;
    Bitmap bitmap;  // the slot's mapped frame memory, valid until end_frame
};

Presenter create_presenter(const Window& window);
// Waits for the slot's previous frame, acquires a swapchain image.
Frame begin_frame(Presenter& presenter, uint32_t slot);
// Copies the slot's frame into the acquired image and presents it.
void end_frame(Presenter& presenter, uint32_t slot, uint32_t image_index);
