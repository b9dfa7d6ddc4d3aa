// What differs between operating systems: DPI awareness, the Vulkan loader
// library, and the window's Vulkan surface. One source file per system.
#pragma once
#include <SDL_video.h>
#include <vulkan/vulkan_core.h>

#include <memory>

// Window sizes in physical pixels, whatever the desktop scaling.
void make_dpi_aware();

struct LibraryClose {
    void operator()(void* library) const;
};

struct VulkanLibrary {
    std::unique_ptr<void, LibraryClose> handle;
    PFN_vkGetInstanceProcAddr get_instance_proc_addr = nullptr;
};

// Opens the system's Vulkan loader, or stops with "Failed to load vulkan :(: " and the cause.
VulkanLibrary open_vulkan_library();

// The instance extension that makes surfaces for this window's window system.
const char* surface_extension(SDL_Window* window);
// A null instance gives VK_ERROR_INITIALIZATION_FAILED.
VkResult create_surface(SDL_Window* window, VkInstance instance, PFN_vkGetInstanceProcAddr get,
                        VkSurfaceKHR* surface);
