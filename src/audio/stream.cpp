#include <SDL.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include "audio/audio.h"
#include "audio/render.h"
#include "fail.h"

namespace {

// How long closing the device may wait for the audio thread.
constexpr std::chrono::seconds close_wait{3};

// Closing the device stops it and waits for the callback thread. An output
// whose writes block keeps that thread for ever, so the close runs beside a
// bounded wait, past which the program ends without releasing anything more.
void close_device(uint32_t device) {
    if (!device) return;
    std::promise<void> closed;
    std::future<void> done = closed.get_future();
    std::thread closer([&closed, device] {
        SDL_CloseAudioDevice(device);
        closed.set_value();
    });
    if (done.wait_for(close_wait) == std::future_status::timeout)
        fail_at_once("The audio output did not stop within " + std::to_string(close_wait.count()) +
                     " seconds :(");
    closer.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

AudioStream::AudioStream() = default;

AudioStream::AudioStream(AudioStream&& other) noexcept
    : device(std::exchange(other.device, 0)), state(std::move(other.state)) {}

// The render state goes after the device that reads it, as in the destructor.
AudioStream& AudioStream::operator=(AudioStream&& other) noexcept {
    if (this != &other) {
        close_device(device);
        device = std::exchange(other.device, 0);
        state = std::move(other.state);
    }
    return *this;
}

AudioStream::~AudioStream() { close_device(device); }  // the render state goes after it
