#include "audio/audio.h"

#include <SDL.h>

#include <cstring>

#include "audio/config.h"
#include "audio/render.h"
#include "fail.h"

namespace {

// SDL's audio thread, once per buffer. A device that has gone (unplugged, or a
// failing write) shows as stopped here.
void audio_callback(void* userdata, Uint8* stream, int len) {
    auto& state = *static_cast<RenderState*>(userdata);
    const bool lost = SDL_GetAudioDeviceStatus(state.device) == SDL_AUDIO_STOPPED;
    if (!render_buffer(state, reinterpret_cast<float*>(stream), std::size_t(len) / sizeof(float),
                       lost))
        std::memset(stream, 0, std::size_t(len));
}

// A float of the other byte order is not the program's float.
SampleFormat sample_format(SDL_AudioFormat format) {
    if (format == AUDIO_F32SYS) return SampleFormat::F32;
    switch (SDL_AUDIO_BITSIZE(format)) {
        case 8: return SDL_AUDIO_ISSIGNED(format) ? SampleFormat::I8 : SampleFormat::U8;
        case 16: return SDL_AUDIO_ISSIGNED(format) ? SampleFormat::I16 : SampleFormat::U16;
        default: return SampleFormat::I32;
    }
}

}  // namespace

AudioLink start_audio() {
    // No audio driver that starts, or none with an output device: no device.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || SDL_GetNumAudioDevices(0) == 0)
        fail("No audio output device available.");
    const uint32_t rate = choose_rate(supported_configs());

    auto [sound_sender, sound_receiver] = make_channel<SoundCommand>();
    auto [colour_sender, colour_receiver] = make_channel<ColourLevels>();
    AudioStream stream;
    stream.state = std::make_unique<RenderState>(RenderState{
        .sound_receiver = std::move(sound_receiver),
        .colour_receiver = std::move(colour_receiver),
        .rate = rate,
    });

    SDL_AudioSpec want{};
    want.freq = int(rate);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = audio_callback;
    want.userdata = stream.state.get();
    SDL_AudioSpec have;
    stream.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (stream.device == 0) fail_unexpected(SDL_GetError());
    stream.state->device = stream.device;
    stream.state->format = sample_format(have.format);

    SDL_PauseAudioDevice(stream.device, 0);
    return AudioLink{std::move(stream), std::move(sound_sender), std::move(colour_sender)};
}
