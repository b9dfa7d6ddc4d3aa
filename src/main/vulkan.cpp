/*
 * Resolves the command tables that the header's X-macro lists declare, one lookup per listed name,
 * and keeps each name next to its pointer for error text. Global commands are looked up with a
 * null instance, and instance and device commands with the handle passed in. Resolution never
 * fails on a missing command: that entry keeps a null pointer, and only a call through it stops
 * the program. vk_result_name and check turn a failed VkResult into a stop that names the result.
 */
#include "main/vulkan.h"

#include <string>

#include "fail.h"

// VkCommand's call operator reaches this when its pointer is null, and the header declares it
// noreturn, so that operator never calls through a null pointer.
void fail_missing_command(const char* name) {
    fail("The Vulkan loader does not provide a command", name);
}

// Expands inside each resolve function, where `commands`, `get` and `handle` must be in scope; the
// stringised name is both the lookup key and the text used if the command is later called while
// null.
#define VELD_RESOLVE(name) \
    commands.name = {reinterpret_cast<PFN_##name>(get(handle, #name)), #name};

GlobalCommands resolve_global_commands(PFN_vkGetInstanceProcAddr get) {
    GlobalCommands commands;
    // vkCreateInstance has to be found before any instance exists, so the lookup gets a null
    // instance handle.
    VkInstance handle = VK_NULL_HANDLE;
    VELD_GLOBAL_COMMANDS(VELD_RESOLVE)
    return commands;
}

InstanceCommands resolve_instance_commands(PFN_vkGetInstanceProcAddr get, VkInstance handle) {
    InstanceCommands commands;
    VELD_INSTANCE_COMMANDS(VELD_RESOLVE)
    return commands;
}

DeviceCommands resolve_device_commands(PFN_vkGetDeviceProcAddr get, VkDevice handle) {
    DeviceCommands commands;
    VELD_DEVICE_COMMANDS(VELD_RESOLVE)
    return commands;
}

#undef VELD_RESOLVE

// Each case returns a string literal, so the returned view stays valid for the program's life;
// values outside the list give an empty view.
std::string_view vk_result_name(VkResult result) {
    switch (result) {
#define NAME(r) \
    case VK_##r: return #r;
        NAME(SUCCESS)
        NAME(NOT_READY)
        NAME(TIMEOUT)
        NAME(EVENT_SET)
        NAME(EVENT_RESET)
        NAME(INCOMPLETE)
        NAME(ERROR_OUT_OF_HOST_MEMORY)
        NAME(ERROR_OUT_OF_DEVICE_MEMORY)
        NAME(ERROR_INITIALIZATION_FAILED)
        NAME(ERROR_DEVICE_LOST)
        NAME(ERROR_MEMORY_MAP_FAILED)
        NAME(ERROR_LAYER_NOT_PRESENT)
        NAME(ERROR_EXTENSION_NOT_PRESENT)
        NAME(ERROR_FEATURE_NOT_PRESENT)
        NAME(ERROR_INCOMPATIBLE_DRIVER)
        NAME(ERROR_TOO_MANY_OBJECTS)
        NAME(ERROR_FORMAT_NOT_SUPPORTED)
        NAME(ERROR_FRAGMENTED_POOL)
        NAME(ERROR_UNKNOWN)
        NAME(ERROR_OUT_OF_POOL_MEMORY)
        NAME(ERROR_INVALID_EXTERNAL_HANDLE)
        NAME(ERROR_FRAGMENTATION)
        NAME(ERROR_INVALID_OPAQUE_CAPTURE_ADDRESS)
        NAME(PIPELINE_COMPILE_REQUIRED)
        NAME(ERROR_SURFACE_LOST_KHR)
        NAME(ERROR_NATIVE_WINDOW_IN_USE_KHR)
        NAME(SUBOPTIMAL_KHR)
        NAME(ERROR_OUT_OF_DATE_KHR)
        NAME(ERROR_INCOMPATIBLE_DISPLAY_KHR)
        NAME(ERROR_VALIDATION_FAILED_EXT)
        NAME(ERROR_INVALID_SHADER_NV)
        NAME(ERROR_INVALID_DRM_FORMAT_MODIFIER_PLANE_LAYOUT_EXT)
        NAME(ERROR_NOT_PERMITTED_KHR)
        NAME(ERROR_FULL_SCREEN_EXCLUSIVE_MODE_LOST_EXT)
        NAME(THREAD_IDLE_KHR)
        NAME(THREAD_DONE_KHR)
        NAME(OPERATION_DEFERRED_KHR)
        NAME(OPERATION_NOT_DEFERRED_KHR)
        NAME(ERROR_COMPRESSION_EXHAUSTED_EXT)
#undef NAME
        default: return {};
    }
}

void check(VkResult result) {
    if (result == VK_SUCCESS) return;
    const std::string_view name = vk_result_name(result);
    // An unlisted value n becomes the text "VkResult n", so the stop still identifies the code.
    if (name.empty()) fail_unexpected("VkResult " + std::to_string(int(result)));
    fail_unexpected(name);
}
