#include <SDL.h>

#include "audio/audio.h"
#include "audio/render.h"

AudioStream::AudioStream() = default;

AudioStream::AudioStream(AudioStream&& other) noexcept
    : device(other.device), state(std::move(other.state)) {
    other.device = 0;
}

AudioStream& AudioStream::operator=(AudioStream&& other) noexcept {
    if (this != &other) {
        this->~AudioStream();
        new (this) AudioStream(std::move(other));
    }
    return *this;
}

AudioStream::~AudioStream() {
    // Closing the device stops it and waits for the callback thread; the
    // render state goes after it.
    if (device) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device = 0;
}
