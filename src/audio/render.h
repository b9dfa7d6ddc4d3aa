// The render callback's state, owned by the stream and touched only on the
// audio thread.
#pragma once
#include "audio/channel.h"
#include "audio/messages.h"

struct RenderState {
    Receiver<SoundCommand> sound_receiver;
    Receiver<ColourLevels> colour_receiver;
};
