// The audio output: started once by the game, heard until the Game goes.
#pragma once
#include <cstdint>
#include <memory>

#include "audio/channel.h"
#include "audio/messages.h"

struct RenderState;

// The playing output stream. Dropping it stops playback and waits for the
// audio thread; the render callback's state goes with it.
struct AudioStream {
    uint32_t device = 0;  // SDL_AudioDeviceID, 0 when none
    std::unique_ptr<RenderState> state;

    AudioStream();
    AudioStream(AudioStream&&) noexcept;
    AudioStream& operator=(AudioStream&&) noexcept;
    ~AudioStream();
};

struct AudioLink {
    AudioStream stream;
    Sender<SoundCommand> sound_sender;
    Sender<ColourLevels> colour_sender;
};

AudioLink start_audio();
