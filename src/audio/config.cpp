#include "audio/config.h"

#include <climits>

#include "fail.h"

// Opened with no changes allowed, SDL converts between what the program plays
// and what the hardware takes: the default device accepts every sample format
// SDL has, 1 to 8 channels, at any positive rate its int frequency holds. That
// is the list, in SDL's order of formats.
std::vector<SupportedConfig> supported_configs() {
    std::vector<SupportedConfig> configs;
    for (SampleFormat format : {SampleFormat::U8, SampleFormat::I8, SampleFormat::U16,
                                SampleFormat::I16, SampleFormat::I32, SampleFormat::F32})
        for (uint16_t channels = 1; channels <= 8; ++channels)
            configs.push_back({channels, 1, INT_MAX, format});
    return configs;
}

uint32_t choose_rate(std::span<const SupportedConfig> configs) {
    for (const SupportedConfig& config : configs) {
        if (config.format != SampleFormat::F32 || config.channels != 2) continue;
        for (uint32_t rate : {48000u, 44100u, 22050u})
            if (config.min_rate <= rate && rate <= config.max_rate) return rate;
        return config.max_rate;
    }
    fail("Failed to find a suitable audio format");
}
