// Vulkan commands resolved at run time through vkGetInstanceProcAddr and
// vkGetDeviceProcAddr, and the check that turns a failed VkResult into a stop.
#pragma once
#include <vulkan/vulkan_core.h>

#include <string_view>

[[noreturn]] void fail_missing_command(const char* name);

// A resolved command; calling one the loader did not provide stops the program.
template <class F>
struct VkCommand;
template <class R, class... A>
struct VkCommand<R(VKAPI_PTR*)(A...)> {
    R(VKAPI_PTR* fn)(A...) = nullptr;
    const char* name = "";
    R operator()(A... args) const {
        if (!fn) fail_missing_command(name);
        return fn(args...);
    }
};

#define VELD_GLOBAL_COMMANDS(X) X(vkCreateInstance)

#define VELD_INSTANCE_COMMANDS(X)                \
    X(vkEnumeratePhysicalDevices)                \
    X(vkGetPhysicalDeviceQueueFamilyProperties)  \
    X(vkGetPhysicalDeviceMemoryProperties)       \
    X(vkCreateDevice)                            \
    X(vkGetDeviceProcAddr)                       \
    X(vkGetPhysicalDeviceSurfaceSupportKHR)      \
    X(vkGetPhysicalDeviceSurfaceFormatsKHR)      \
    X(vkGetPhysicalDeviceSurfaceCapabilitiesKHR) \
    X(vkGetPhysicalDeviceSurfacePresentModesKHR)

#define VELD_DEVICE_COMMANDS(X)     \
    X(vkGetDeviceQueue)             \
    X(vkCreateSwapchainKHR)         \
    X(vkGetSwapchainImagesKHR)      \
    X(vkAcquireNextImageKHR)        \
    X(vkQueuePresentKHR)            \
    X(vkCreateCommandPool)          \
    X(vkAllocateCommandBuffers)     \
    X(vkCreateImage)                \
    X(vkGetImageSubresourceLayout)  \
    X(vkGetImageMemoryRequirements) \
    X(vkAllocateMemory)             \
    X(vkBindImageMemory)            \
    X(vkMapMemory)                  \
    X(vkCreateSemaphore)            \
    X(vkCreateFence)                \
    X(vkWaitForFences)              \
    X(vkResetFences)                \
    X(vkResetCommandBuffer)         \
    X(vkBeginCommandBuffer)         \
    X(vkCmdPipelineBarrier)         \
    X(vkCmdBlitImage)               \
    X(vkEndCommandBuffer)           \
    X(vkQueueSubmit)

#define VELD_COMMAND_FIELD(name) VkCommand<PFN_##name> name;
struct GlobalCommands {
    VELD_GLOBAL_COMMANDS(VELD_COMMAND_FIELD)
};
struct InstanceCommands {
    VELD_INSTANCE_COMMANDS(VELD_COMMAND_FIELD)
};
struct DeviceCommands {
    VELD_DEVICE_COMMANDS(VELD_COMMAND_FIELD)
};
#undef VELD_COMMAND_FIELD

GlobalCommands resolve_global_commands(PFN_vkGetInstanceProcAddr get);
InstanceCommands resolve_instance_commands(PFN_vkGetInstanceProcAddr get, VkInstance instance);
DeviceCommands resolve_device_commands(PFN_vkGetDeviceProcAddr get, VkDevice device);

// "ERROR_OUT_OF_DATE_KHR": the result's name less its "VK_"; empty when unknown.
std::string_view vk_result_name(VkResult result);
// Stops with the generic message naming the result unless it is VK_SUCCESS.
void check(VkResult result);
