/*
 * Brings up Vulkan for a window and presents frames drawn on the CPU. create_presenter builds
 * every object in dependency order: loader, instance, physical device and queue family, device,
 * surface, swapchain, queue, command buffers, two linear frame images with mapped memory,
 * semaphores and fences. Each loop pass calls begin_frame and then end_frame with the same slot, 0
 * or 1. The slot selects a frame image, its mapping, a command buffer, a semaphore pair and a
 * fence, so one frame can be drawn while the other is still in flight. end_frame blits the drawn
 * image into the acquired swapchain image and presents it.
 */
#include "main/presenter.h"

#include <algorithm>

#include "fail.h"
#include "main/present_choice.h"

namespace {

// Fills a list through a Vulkan count-then-fill query.
template <class T, class Query>
std::vector<T> enumerate(Query query) {
    // The first call gets only the count and the second fills the list; resize drops any tail
    // entries when the second call reports fewer items.
    uint32_t count = 0;
    check(query(&count, nullptr));
    std::vector<T> items(count);
    check(query(&count, items.data()));
    items.resize(count);
    return items;
}

void create_instance(Presenter& p, SDL_Window* window) {
    // The global commands, vkCreateInstance among them, come from the loader's entry point alone,
    // before any instance exists.
    p.vkg = resolve_global_commands(p.loader.get_instance_proc_addr);
    VkApplicationInfo app{};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.apiVersion = VK_API_VERSION_1_1;
    const char* extensions[] = {VK_KHR_SURFACE_EXTENSION_NAME, surface_extension(window)};
    VkInstanceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &app;
    // The count matches the array: the generic surface extension and the window system's own.
    info.enabledExtensionCount = 2;
    info.ppEnabledExtensionNames = extensions;
    check(p.vkg.vkCreateInstance(&info, nullptr, &p.instance));
    // Instance commands need the instance's handle, so they are resolved only after it is created.
    p.vki = resolve_instance_commands(p.loader.get_instance_proc_addr, p.instance);
}

void choose_device(Presenter& p) {
    const auto devices = enumerate<VkPhysicalDevice>([&](uint32_t* n, VkPhysicalDevice* d) {
        return p.vki.vkEnumeratePhysicalDevices(p.instance, n, d);
    });
    if (devices.empty()) fail("Failed to find a vulkan device :(");
    // The first listed device is used as is; no other device is ranked or tried.
    p.physical_device = devices[0];

    // This query returns no VkResult, so it is done by hand and not through enumerate, whose calls
    // are checked.
    uint32_t count = 0;
    p.vki.vkGetPhysicalDeviceQueueFamilyProperties(p.physical_device, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    p.vki.vkGetPhysicalDeviceQueueFamilyProperties(p.physical_device, &count, families.data());
    // The first family with graphics is taken. create_window_surface later checks whether it can
    // present, with no fallback to another family.
    for (uint32_t i = 0; i < count; ++i)
        if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
            p.queue_family = i;
            return;
        }
    fail("Failed to find a vulkan queue family with graphics :(");
}

void create_device(Presenter& p) {
    // There is one queue, so its priority has no other queue on this device to be weighed against.
    const float priority = 0.5f;
    VkDeviceQueueCreateInfo queue{};
    queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    queue.queueFamilyIndex = p.queue_family;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    // vkCreateSwapchainKHR and the other swapchain commands need this device extension.
    const char* extension = VK_KHR_SWAPCHAIN_EXTENSION_NAME;
    VkDeviceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue;
    info.enabledExtensionCount = 1;
    info.ppEnabledExtensionNames = &extension;
    const VkResult result = p.vki.vkCreateDevice(p.physical_device, &info, nullptr, &p.device);
    if (result != VK_SUCCESS) fail("Failed to create vulkan device", vk_result_name(result));
    // Device commands are resolved through vkGetDeviceProcAddr, so its absence stops the program
    // before any device call.
    if (!p.vki.vkGetDeviceProcAddr.fn) fail_missing_command("vkGetDeviceProcAddr");
    p.vkd = resolve_device_commands(p.vki.vkGetDeviceProcAddr.fn, p.device);
}

VkSurfaceCapabilitiesKHR surface_capabilities(Presenter& p) {
    VkSurfaceCapabilitiesKHR caps;
    check(p.vki.vkGetPhysicalDeviceSurfaceCapabilitiesKHR(p.physical_device, p.surface, &caps));
    // The swapchain is only written by blits, with no transform and opaque alpha, so the surface
    // must allow all of these. A maxImageCount of 0 means there is no upper limit; otherwise the
    // limit must reach the two images requested.
    if (!(caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_DST_BIT) ||
        !(caps.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR) ||
        !(caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) ||
        (caps.maxImageCount != 0 && caps.maxImageCount < 2))
        fail("The window's surface cannot take copied, untransformed, opaque frames :(");
    return caps;
}

void create_swapchain(Presenter& p) {
    const auto formats = enumerate<VkSurfaceFormatKHR>([&](uint32_t* n, VkSurfaceFormatKHR* f) {
        return p.vki.vkGetPhysicalDeviceSurfaceFormatsKHR(p.physical_device, p.surface, n, f);
    });
    // choose_surface_format stops on an empty list before the capabilities are queried.
    const VkSurfaceFormatKHR format = choose_surface_format(formats);
    const VkSurfaceCapabilitiesKHR caps = surface_capabilities(p);
    const auto modes = enumerate<VkPresentModeKHR>([&](uint32_t* n, VkPresentModeKHR* m) {
        return p.vki.vkGetPhysicalDeviceSurfacePresentModesKHR(p.physical_device, p.surface, n, m);
    });
    // window_width and window_height count only when the surface leaves the extent to the
    // swapchain.
    p.extent = swapchain_extent(caps, {uint32_t(window_width), uint32_t(window_height)});

    VkSwapchainCreateInfoKHR info{};
    info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
    info.surface = p.surface;
    // Two images, or the fewest the surface allows.
    info.minImageCount = std::max(2u, caps.minImageCount);
    info.imageFormat = format.format;
    info.imageColorSpace = format.colorSpace;
    info.imageExtent = p.extent;
    info.imageArrayLayers = 1;
    // The images are transfer destinations only: vkCmdBlitImage fills them and nothing renders to
    // them.
    info.imageUsage = VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    info.presentMode = choose_present_mode(modes);
    info.clipped = VK_TRUE;
    check(p.vkd.vkCreateSwapchainKHR(p.device, &info, nullptr, &p.swapchain));
    // The driver may create more images than minImageCount, so the list is queried; end_frame
    // indexes it with the acquired index.
    p.swapchain_images = enumerate<VkImage>([&](uint32_t* n, VkImage* i) {
        return p.vkd.vkGetSwapchainImagesKHR(p.device, p.swapchain, n, i);
    });
}

void create_window_surface(Presenter& p, SDL_Window* window) {
    // The surface is made after the device because the support query below needs the physical
    // device and the chosen queue family.
    check(create_surface(window, p.instance, p.loader.get_instance_proc_addr, &p.surface));
    VkBool32 can_present = VK_FALSE;
    check(p.vki.vkGetPhysicalDeviceSurfaceSupportKHR(p.physical_device, p.queue_family, p.surface,
                                                     &can_present));
    if (!can_present) fail("The vulkan graphics queue cannot present to the window :(");
}

void create_commands(Presenter& p) {
    VkCommandPoolCreateInfo pool{};
    pool.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    // end_frame resets each command buffer on its own, which requires this flag on the pool.
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = p.queue_family;
    check(p.vkd.vkCreateCommandPool(p.device, &pool, nullptr, &p.command_pool));
    VkCommandBufferAllocateInfo buffers{};
    buffers.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    buffers.commandPool = p.command_pool;
    buffers.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    // One buffer per slot.
    buffers.commandBufferCount = 2;
    check(p.vkd.vkAllocateCommandBuffers(p.device, &buffers, p.command_buffers.data()));
}

VkImage create_frame_image(Presenter& p) {
    VkImageCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    info.imageType = VK_IMAGE_TYPE_2D;
    // Four bytes per pixel, which the stride division in create_frame_images relies on.
    info.format = VK_FORMAT_B8G8R8A8_UNORM;
    info.extent = {uint32_t(screen_width), uint32_t(screen_height), 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    // Linear tiling gives a fixed row layout, so the host can write pixels through the mapped
    // memory.
    info.tiling = VK_IMAGE_TILING_LINEAR;
    info.usage = VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // PREINITIALIZED keeps whatever the host writes before first use; the first end_frame on each
    // slot transitions from this layout.
    info.initialLayout = VK_IMAGE_LAYOUT_PREINITIALIZED;
    VkImage image;
    check(p.vkd.vkCreateImage(p.device, &info, nullptr, &image));
    return image;
}

void create_frame_images(Presenter& p) {
    // Both images share every creation parameter, so image 0's layout serves for both.
    for (VkImage& image : p.frame_images) image = create_frame_image(p);
    const VkImageSubresource colour{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout;
    p.vkd.vkGetImageSubresourceLayout(p.device, p.frame_images[0], &colour, &layout);
    // rowPitch is in bytes and each pixel is 4 bytes, so a rowPitch of 2048 gives a stride of 512
    // pixels. Padded rows make the stride exceed screen_width.
    p.frame_stride = layout.rowPitch / 4;
    // The subresource's byte offset within the memory; begin_frame adds it to the mapped pointer.
    p.frame_offset = layout.offset;
}

uint32_t frame_memory_type(Presenter& p) {
    VkPhysicalDeviceMemoryProperties properties;
    p.vki.vkGetPhysicalDeviceMemoryProperties(p.physical_device, &properties);
    VkMemoryRequirements needs;
    // Image 0's memoryTypeBits select one type, which both images use.
    p.vkd.vkGetImageMemoryRequirements(p.device, p.frame_images[0], &needs);
    const auto type = find_memory_type(properties, needs.memoryTypeBits);
    // The message is the game's own, spelling included.
    if (!type)
        fail(
            "Failed to find a comptabile memory type even though the spec guarantees one to be "
            "there :(");
    return *type;
}

FrameMemory allocate_and_map_frame_memory(Presenter& p, VkImage image, uint32_t memory_type) {
    VkMemoryRequirements needs;
    p.vkd.vkGetImageMemoryRequirements(p.device, image, &needs);
    VkMemoryAllocateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    // Each image gets its own allocation of exactly its required size.
    info.allocationSize = needs.size;
    info.memoryTypeIndex = memory_type;
    FrameMemory frame;
    check(p.vkd.vkAllocateMemory(p.device, &info, nullptr, &frame.memory));
    // The memory is bound at offset 0, so frame_offset alone places the pixels within the mapping.
    check(p.vkd.vkBindImageMemory(p.device, image, frame.memory, 0));
    // The whole allocation is mapped; begin_frame hands this pointer, plus the offset, to the
    // game.
    check(p.vkd.vkMapMemory(p.device, frame.memory, 0, needs.size, 0, &frame.mapped));
    return frame;
}

void map_frame_memories(Presenter& p) {
    const uint32_t memory_type = frame_memory_type(p);
    for (std::size_t f = 0; f < 2; ++f)
        p.frame_memories[f] = allocate_and_map_frame_memory(p, p.frame_images[f], memory_type);
}

void create_semaphores(Presenter& p, std::array<VkSemaphore, 2>& semaphores) {
    VkSemaphoreCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    for (VkSemaphore& s : semaphores) check(p.vkd.vkCreateSemaphore(p.device, &info, nullptr, &s));
}

void create_frame_fences(Presenter& p) {
    VkFenceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // The fences are created signalled, so the first begin_frame on each slot does not wait for a
    // submission that never happened.
    info.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    for (VkFence& f : p.frame_fences) check(p.vkd.vkCreateFence(p.device, &info, nullptr, &f));
}

VkImageMemoryBarrier image_barrier(VkImage image, VkAccessFlags before, VkAccessFlags after,
                                   VkImageLayout old_layout, VkImageLayout new_layout) {
    VkImageMemoryBarrier b{};
    b.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    b.srcAccessMask = before;
    b.dstAccessMask = after;
    b.oldLayout = old_layout;
    b.newLayout = new_layout;
    b.srcQueueFamilyIndex = 0;
    b.dstQueueFamilyIndex = 0;
    b.image = image;
    // Colour aspect, mip level 0 with one level, and layer 0 with one layer: the whole of these
    // single-level, single-layer images.
    b.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    return b;
}

// A suboptimal swapchain goes on like success; every other failure stops.
void check_acquire_or_present(VkResult result) {
    if (result != VK_SUBOPTIMAL_KHR) check(result);
}

}  // namespace

Presenter create_presenter(const Window& window) {
    SDL_Window* handle = window.handle.get();
    Presenter p;
    // The loader is opened first because every Vulkan command after it is resolved from its entry
    // point.
    p.loader = open_vulkan_library();
    create_instance(p, handle);
    choose_device(p);
    create_device(p);
    create_window_surface(p, handle);
    create_swapchain(p);
    // Queue 0 of the chosen family, the only queue the device was created with.
    p.vkd.vkGetDeviceQueue(p.device, p.queue_family, 0, &p.queue);
    create_commands(p);
    create_frame_images(p);
    map_frame_memories(p);
    // Acquire signals image_available and the submit waits on it; the submit signals
    // render_finished and present waits on it.
    create_semaphores(p, p.image_available);
    create_semaphores(p, p.render_finished);
    create_frame_fences(p);
    return p;
}

Frame begin_frame(Presenter& p, uint32_t slot) {
    // This slot's last submit signals the fence; the pass that made it was two passes ago, since
    // main_loop_pass flips the slot each time. Once the fence is signalled, the slot's command
    // buffer, semaphores and frame image can be reused. Resetting it here lets the submit in
    // end_frame signal it again.
    check(p.vkd.vkWaitForFences(p.device, 1, &p.frame_fences[slot], VK_TRUE, UINT64_MAX));
    check(p.vkd.vkResetFences(p.device, 1, &p.frame_fences[slot]));
    uint32_t image_index = 0;
    // No fence is passed; the GPU waits for the image through image_available[slot].
    check_acquire_or_present(p.vkd.vkAcquireNextImageKHR(
        p.device, p.swapchain, UINT64_MAX, p.image_available[slot], VK_NULL_HANDLE, &image_index));
    // The mapped base plus the subresource offset gives the first pixel, read as 32-bit BGRA
    // values.
    auto* pixels = reinterpret_cast<uint32_t*>(static_cast<char*>(p.frame_memories[slot].mapped) +
                                               p.frame_offset);
    // The bitmap spans frame_stride times screen_height pixels, and each row shows screen_width of
    // them; the game writes straight into the image that the blit will read.
    return {image_index, borrow_bitmap(pixels, p.frame_stride * screen_height, screen_width,
                                       screen_height, p.frame_stride)};
}

void end_frame(Presenter& p, uint32_t slot, uint32_t image_index) {
    const VkCommandBuffer commands = p.command_buffers[slot];
    const VkImage frame = p.frame_images[slot];
    const VkImage target = at(p.swapchain_images, image_index);
    // The fence wait in begin_frame has made sure this buffer's last submission is complete, which
    // a reset requires.
    check(p.vkd.vkResetCommandBuffer(commands, 0));
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    check(p.vkd.vkBeginCommandBuffer(commands, &begin));

    // The host writes the frame image between passes, which Vulkan defines
    // for linear images in the general layout: it stays there after its
    // first pass, and the blit reads it there.
    const VkImageLayout frame_layout =
        p.frame_image_used[slot] ? VK_IMAGE_LAYOUT_GENERAL : VK_IMAGE_LAYOUT_PREINITIALIZED;
    // Set now so that every later pass on this slot starts from GENERAL, where the blit leaves the
    // image.
    p.frame_image_used[slot] = true;
    // Host writes made before vkQueueSubmit are visible to the submitted work, so the frame's
    // source access is 0. Moving the target from UNDEFINED means its earlier contents need not be
    // kept.
    const VkImageMemoryBarrier before[] = {
        image_barrier(frame, 0, VK_ACCESS_TRANSFER_READ_BIT, frame_layout, VK_IMAGE_LAYOUT_GENERAL),
        image_barrier(target, 0, VK_ACCESS_TRANSFER_WRITE_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                      VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL),
    };
    // All-commands on both sides orders the barrier against all work before and after it in the
    // queue, including the wait on image_available.
    p.vkd.vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                               VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0, nullptr, 0, nullptr, 2,
                               before);

    // For example, a 1920×1080 swapchain takes the frame at x 295 to 1624 and y 0 to 1080, resized
    // from screen_width by screen_height with nearest filtering.
    const BlitTarget to = blit_target(p.extent);
    VkImageBlit region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    // The source is the whole frame, from (0, 0, 0) to its width and height at depth 1.
    region.srcOffsets[1] = {int32_t(screen_width), int32_t(screen_height), 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstOffsets[0] = to.min;
    region.dstOffsets[1] = to.max;
    p.vkd.vkCmdBlitImage(commands, frame, VK_IMAGE_LAYOUT_GENERAL, target,
                         VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region, VK_FILTER_NEAREST);

    // The target moves into the layout presentation needs; no access follows in this buffer, so
    // the destination access is 0.
    const VkImageMemoryBarrier after =
        image_barrier(target, VK_ACCESS_TRANSFER_WRITE_BIT, 0, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                      VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
    p.vkd.vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                               VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0, nullptr, 0, nullptr, 1,
                               &after);
    check(p.vkd.vkEndCommandBuffer(commands));

    // The submitted commands wait, at every stage, until the acquired image is ready.
    const VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &p.image_available[slot];
    submit.pWaitDstStageMask = &wait_stage;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commands;
    submit.signalSemaphoreCount = 1;
    submit.pSignalSemaphores = &p.render_finished[slot];
    // The slot's fence is signalled when this submission completes, and begin_frame waits for it
    // on the slot's next use.
    check(p.vkd.vkQueueSubmit(p.queue, 1, &submit, p.frame_fences[slot]));

    VkPresentInfoKHR present{};
    present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
    present.waitSemaphoreCount = 1;
    // Presentation waits for the blit through render_finished[slot].
    present.pWaitSemaphores = &p.render_finished[slot];
    present.swapchainCount = 1;
    present.pSwapchains = &p.swapchain;
    present.pImageIndices = &image_index;
    // VK_ERROR_OUT_OF_DATE_KHR is not exempt, so it goes to check like any other error.
    check_acquire_or_present(p.vkd.vkQueuePresentKHR(p.queue, &present));
}
