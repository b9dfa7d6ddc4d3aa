/*
 * Checks that vk_result_name gives a result's enum name without the VK_ prefix, and falls back to
 * "VkResult" and the number for unknown values. Checks that check lets VK_SUCCESS through and
 * stops fatally on any error result. Checks that a VkCommand with no function pointer stops when
 * called, naming the command.
 */
#include "main/vulkan.h"
#include "support.h"

TEST(VulkanResults, FailuresNameTheResult) {
    EXPECT_EQ(vk_result_name(VK_ERROR_OUT_OF_DATE_KHR), "ERROR_OUT_OF_DATE_KHR");
    EXPECT_EQ(vk_result_name(VK_SUBOPTIMAL_KHR), "SUBOPTIMAL_KHR");
    EXPECT_EXIT(VELD_AS_PROGRAM(check(VK_SUCCESS)), ::testing::ExitedWithCode(0), "");
    EXPECT_FATAL(check(VK_ERROR_INITIALIZATION_FAILED),
                 "Unexpected error result: ERROR_INITIALIZATION_FAILED");
    EXPECT_FATAL(check(VK_ERROR_INCOMPATIBLE_DRIVER),
                 "Unexpected error result: ERROR_INCOMPATIBLE_DRIVER");
    EXPECT_FATAL(check(VkResult(-12345)), "Unexpected error result: VkResult -12345");
}

TEST(VulkanCommands, AMissingCommandStopsWhenCalled) {
    VkCommand<PFN_vkDeviceWaitIdle> wait{nullptr, "vkDeviceWaitIdle"};
    EXPECT_FATAL(wait(VK_NULL_HANDLE),
                 "The Vulkan loader does not provide a command: vkDeviceWaitIdle");
}
