/*
 * The Linux side of platform.h. The loader comes from dlopen. The surface extension and the
 * surface follow whichever window system SDL reports for the window, X11 or Wayland. window_info
 * is the query both paths share, and create_surface fetches the platform's create command through
 * the given vkGetInstanceProcAddr on every call.
 */
#include <SDL_syswm.h>
#include <dlfcn.h>
// After Xlib and Wayland's declarations, which SDL_syswm.h brings in.
#include <vulkan/vulkan_core.h>
#include <vulkan/vulkan_wayland.h>
#include <vulkan/vulkan_xlib.h>

#include "fail.h"
#include "main/platform.h"
#include "main/vulkan.h"

void make_dpi_aware() {}  // X11 and Wayland sizes are physical pixels

void LibraryClose::operator()(void* library) const { dlclose(library); }

VulkanLibrary open_vulkan_library() {
    // The Vulkan objects live to the end of the process, so the loader that
    // holds them stays mapped after it is released.
    void* library = dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // dlerror's text gives the reason the load failed, as the message's cause.
    if (!library) fail("Failed to load vulkan :(", dlerror());
    // From here the unique_ptr owns the handle and closes it when the VulkanLibrary goes; the
    // entry point stays null until it is looked up.
    VulkanLibrary vulkan{std::unique_ptr<void, LibraryClose>(library), nullptr};
    // POSIX allows dlsym's void* to be cast to a function pointer.
    vulkan.get_instance_proc_addr =
        reinterpret_cast<PFN_vkGetInstanceProcAddr>(dlsym(library, "vkGetInstanceProcAddr"));
    if (!vulkan.get_instance_proc_addr)
        fail("Failed to load vulkan :(", "libvulkan.so.1 has no vkGetInstanceProcAddr");
    return vulkan;
}

namespace {

SDL_SysWMinfo window_info(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless version holds the SDL version the program was built
    // against, which SDL_VERSION fills in.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) fail_unexpected(SDL_GetError());
    return info;
}

}  // namespace

const char* surface_extension(SDL_Window* window) {
    switch (window_info(window).subsystem) {
        case SDL_SYSWM_X11: return VK_KHR_XLIB_SURFACE_EXTENSION_NAME;
        case SDL_SYSWM_WAYLAND: return VK_KHR_WAYLAND_SURFACE_EXTENSION_NAME;
        default: fail("The window system is neither X11 nor Wayland :(");
    }
}

VkResult create_surface(SDL_Window* window, VkInstance instance, PFN_vkGetInstanceProcAddr get,
                        VkSurfaceKHR* surface) {
    if (instance == VK_NULL_HANDLE) return VK_ERROR_INITIALIZATION_FAILED;
    const SDL_SysWMinfo info = window_info(window);
    // Every system except Wayland takes the Xlib path. surface_extension has already stopped on
    // any other system, because the instance enabled its result.
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        auto create = reinterpret_cast<PFN_vkCreateWaylandSurfaceKHR>(
            get(instance, "vkCreateWaylandSurfaceKHR"));
        // The command is null when the instance was made without the Wayland surface extension.
        if (!create) fail_missing_command("vkCreateWaylandSurfaceKHR");
        const VkWaylandSurfaceCreateInfoKHR create_info{
            VK_STRUCTURE_TYPE_WAYLAND_SURFACE_CREATE_INFO_KHR, nullptr, 0, info.info.wl.display,
            info.info.wl.surface};
        // The result is returned unchecked, for the caller to judge.
        return create(instance, &create_info, nullptr, surface);
    }
    auto create =
        reinterpret_cast<PFN_vkCreateXlibSurfaceKHR>(get(instance, "vkCreateXlibSurfaceKHR"));
    if (!create) fail_missing_command("vkCreateXlibSurfaceKHR");
    // Xlib's display connection and window, as SDL reports them.
    const VkXlibSurfaceCreateInfoKHR create_info{VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR,
                                                 nullptr, 0, info.info.x11.display,
                                                 info.info.x11.window};
    return create(instance, &create_info, nullptr, surface);
}
