// A recorded input: one line per stretch of frames, "FRAMES KEY...", holding
// the listed keys (left, right, red, green, blue, jump; "-" for none) for that
// many frames. A key counts as pressed in the first frame it is held, as the
// keyboard reports it; '#' starts a comment.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/input.h"

using HeldKeys = std::array<bool, game_key_count>;

struct InputStretch {
    int frames = 0;
    HeldKeys held{};
    int line = 0;  // in the script, for messages
};

// Throws std::runtime_error, with the file and line, on a file it cannot read
// or a line it cannot take.
std::vector<InputStretch> read_input_script(const std::string& path);

// One frame's keys, as the main loop sets them: held as given, pressed when
// newly down (the frame step clears pressed flags itself).
void apply_keys(InputState& input, const HeldKeys& held);
