/*
 * The Windows side of platform.h: per-process DPI awareness, vulkan-1.dll as the loader, and a
 * Win32 surface built from the HINSTANCE and HWND that SDL reports for the window.
 */
#include <windows.h>
// SDL_syswm.h and the Win32 surface need windows.h first.
#include <SDL_syswm.h>
#include <vulkan/vulkan_core.h>
#include <vulkan/vulkan_win32.h>

#include <string>

#include "fail.h"
#include "main/platform.h"
#include "main/vulkan.h"

void make_dpi_aware() { SetProcessDPIAware(); }

void LibraryClose::operator()(void* library) const { FreeLibrary(static_cast<HMODULE>(library)); }

VulkanLibrary open_vulkan_library() {
    HMODULE library = LoadLibraryA("vulkan-1.dll");
    if (!library)
        fail("Failed to load vulkan :(", "Windows error " + std::to_string(GetLastError()));
    VulkanLibrary vulkan{std::unique_ptr<void, LibraryClose>(library), nullptr};
    // GetProcAddress returns a FARPROC, so the cast to the Vulkan pointer type goes through void*.
    vulkan.get_instance_proc_addr = reinterpret_cast<PFN_vkGetInstanceProcAddr>(
        reinterpret_cast<void*>(GetProcAddress(library, "vkGetInstanceProcAddr")));
    if (!vulkan.get_instance_proc_addr)
        fail("Failed to load vulkan :(", "vulkan-1.dll has no vkGetInstanceProcAddr");
    return vulkan;
}

// Win32 windows need only the one extension, so the window is not queried.
const char* surface_extension(SDL_Window*) { return VK_KHR_WIN32_SURFACE_EXTENSION_NAME; }

VkResult create_surface(SDL_Window* window, VkInstance instance, PFN_vkGetInstanceProcAddr get,
                        VkSurfaceKHR* surface) {
    if (instance == VK_NULL_HANDLE) return VK_ERROR_INITIALIZATION_FAILED;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless info first holds the built-against version.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) fail_unexpected(SDL_GetError());
    auto create = reinterpret_cast<PFN_vkCreateWin32SurfaceKHR>(
        reinterpret_cast<void*>(get(instance, "vkCreateWin32SurfaceKHR")));
    if (!create) fail_missing_command("vkCreateWin32SurfaceKHR");
    const VkWin32SurfaceCreateInfoKHR create_info{VK_STRUCTURE_TYPE_WIN32_SURFACE_CREATE_INFO_KHR,
                                                  nullptr, 0, info.info.win.hinstance,
                                                  info.info.win.window};
    // The result is returned unchecked, for the caller to judge.
    return create(instance, &create_info, nullptr, surface);
}
