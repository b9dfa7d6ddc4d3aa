// The render callback and its state, owned by the stream and touched only on
// the audio thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/channel.h"
#include "audio/config.h"
#include "audio/messages.h"
#include "audio/sound/song.h"
#include "audio/sound/voice.h"

struct RenderState {
    Receiver<SoundCommand> sound_receiver;
    Receiver<ColourLevels> colour_receiver;
    Song song = build_song();
    Voice footsteps_voice = effect_voice(SoundKind::Footsteps);
    Voice jump_voice = effect_voice(SoundKind::Jump);
    Voice death_voice = effect_voice(SoundKind::Death);
    Voice pickup_voice = effect_voice(SoundKind::Pickup);
    MusicTimes music_times{};
    double time = 0;       // audio time of the next buffer's first frame
    double last_time = 0;  // audio time of the frame rendered last
    uint32_t rate;         // frames per second
    uint16_t channels = 2;
    ColourLevels levels{};  // the last message received
    float master_volume = 0.5f;
    float peak = 0;  // highest magnitude written so far, after the master volume
    double footsteps_start = 0, jump_start = 0, pickup_start = 0, death_start = 0;
    bool footsteps_on_pending = false, footsteps_off_pending = false;
    bool jump_pending = false, pickup_pending = false, death_pending = false;
    bool footsteps_active = false, jump_active = false, pickup_active = false, death_active = false;

    // The output's side: the SDL device played on, the format of its buffers, and
    // whether a failure has ended the audio work.
    uint32_t device = 0;
    SampleFormat format = SampleFormat::F32;
    bool stopped = false;
};

// Drains both queues, then mixes one buffer of interleaved samples (`count`
// samples, whole frames only). Fails on a buffer that is not 32-bit float and
// when the sample clock has drifted from the buffer clock.
void render_audio(RenderState& state, float* samples, std::size_t count, SampleFormat format);

// A stream failure reported by the output: fails with "err: " and its text.
[[noreturn]] void on_stream_error(std::string_view error);

// The audio thread's whole work for one buffer, never throwing: a failure
// prints its message and ends the audio work for good, closing both receivers
// so that the game's next send stops the program. False when nothing was
// written and the caller must play silence.
bool render_buffer(RenderState& state, float* samples, std::size_t count,
                   bool device_lost) noexcept;
