// The default output device's stream configurations and the choice among them.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

enum class SampleFormat : uint8_t { U8, I8, U16, I16, I32, F32 };

struct SupportedConfig {
    uint16_t channels;
    uint32_t min_rate;  // Hz, both ends inclusive
    uint32_t max_rate;
    SampleFormat format;
};

// What SDL can open on the default output device.
std::vector<SupportedConfig> supported_configs();

// The sample rate of the first stereo 32-bit float configuration: 48000, 44100
// or 22050 if its range holds one, in that order, else its maximum. Stops the
// program when there is no such configuration.
uint32_t choose_rate(std::span<const SupportedConfig> configs);
