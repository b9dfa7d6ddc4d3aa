// The keyboard's part of the InputState: Left, Right, R, G, B and Z by position.
#pragma once
#include "game/input.h"
#include "main/window.h"

// For each mapped key in order: pressed sets held and pressed, then released
// clears held (both can happen in one pass).
void map_keyboard(const KeyStates& keys, InputState& input);
