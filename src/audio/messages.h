// Messages from the game to the audio thread.
#pragma once
#include <cstdint>

enum class SoundKind : uint8_t { Footsteps = 0, Jump = 1, Death = 2, Pickup = 3 };

struct SoundCommand {
    SoundKind sound;
    bool on;
};

struct ColourLevels {
    uint32_t red = 0, green = 0, blue = 0;
};
