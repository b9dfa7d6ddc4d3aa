#include <SDL.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "audio/audio.h"
#include "audio/render.h"
#include "fail.h"

namespace {

// How long closing the device may wait for the audio thread.
constexpr std::chrono::seconds close_wait{3};

}  // namespace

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
    // render state goes after it. An output whose writes block keeps that
    // thread for ever, so the close runs beside a bounded wait, past which
    // the program ends without releasing anything more.
    if (device) {
        std::promise<void> closed;
        std::future<void> done = closed.get_future();
        std::thread closer([&closed, device = device] {
            SDL_CloseAudioDevice(device);
            closed.set_value();
        });
        if (done.wait_for(close_wait) == std::future_status::timeout)
            fail_at_once("The audio output did not stop within " + std::to_string(close_wait.count()) +
                         " seconds :(");
        closer.join();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device = 0;
}
