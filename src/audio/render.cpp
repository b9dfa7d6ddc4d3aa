/*
 * Mixes audio on the audio thread, one buffer at a time. Each buffer first drains sound commands
 * into pending flags and colour messages into levels and layer start times. It then builds each
 * frame from the music, the pending triggers applied at that frame's time, the active voices and
 * the master volume. Normalisation begins once any sample passes 1, and the value goes to every
 * channel. render_buffer turns any Fatal into a lasting stop.
 */
#include "audio/render.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "fail.h"

namespace {

// Footsteps keep separate on and off flags, so an on and an off drained together both apply, on
// first. The other sounds keep only the last command, so an off drained after an on cancels the
// trigger, and an off never silences a sound already playing.
void drain_commands(RenderState& s) {
    SoundCommand command;
    while (s.sound_receiver.try_receive(command) == Receive::Message) {
        switch (command.sound) {
            case SoundKind::Footsteps:
                (command.on ? s.footsteps_on_pending : s.footsteps_off_pending) = true;
                break;
            case SoundKind::Jump: s.jump_pending = command.on; break;
            case SoundKind::Pickup: s.pickup_pending = command.on; break;
            case SoundKind::Death: s.death_pending = command.on; break;
        }
    }
}

// A colour enters the music one second after the buffer in which it first shows.
void drain_levels(RenderState& s) {
    ColourLevels levels;
    while (s.colour_receiver.try_receive(levels) == Receive::Message) {
        s.levels = levels;
        // Only the first nonzero level of each colour sets its start, since 0.0 means not yet
        // entered. For example, a red level drained at time 12.5 sets red_start to 13.5.
        const double c = s.time + 1.0;
        if (levels.red != 0 && s.music_times.red_start == 0.0) s.music_times.red_start = c;
        if (levels.green != 0 && s.music_times.green_start == 0.0) s.music_times.green_start = c;
        if (levels.blue != 0 && s.music_times.blue_start == 0.0) s.music_times.blue_start = c;
    }
}

// Triggers drained since the last frame take effect at this one.
void apply_pending(RenderState& s, double t) {
    if (s.footsteps_on_pending) {
        s.footsteps_on_pending = false;
        s.footsteps_active = true;
        s.footsteps_start = t;
    }
    if (s.footsteps_off_pending) {
        s.footsteps_off_pending = false;
        s.footsteps_active = false;
    }
    if (s.jump_pending) {
        s.jump_pending = false;
        s.jump_active = true;
        s.jump_start = t;
    }
    if (s.pickup_pending) {
        s.pickup_pending = false;
        s.pickup_active = true;
        s.pickup_start = t;
    }
    if (s.death_pending) {
        s.death_pending = false;
        s.death_active = true;
        s.death_start = t;
        s.music_times.death_time = t;
    }
}

// Plain decimal with the fewest digits that read back as the same value.
char* put(char* out, char* end, std::string_view text) {
    return std::copy_n(text.data(), std::min<std::ptrdiff_t>(text.size(), end - out), out);
}
char* put(char* out, char* end, double value) {
    return std::to_chars(out, end, value, std::chars_format::fixed).ptr;
}

void print_timing_error(double t, double last_time, double sample_duration, double diff,
                        double err) {
    char line[2048];  // five doubles of at most ~330 digits each
    char* const end = line + sizeof line;
    char* p = put(line, end, "Timing error! t: ");
    p = put(put(p, end, t), end, ", last_time: ");
    p = put(put(p, end, last_time), end, ", sample_duration: ");
    p = put(put(p, end, sample_duration), end, ", diff: ");
    p = put(put(p, end, diff), end, ", err: ");
    p = put(put(p, end, err), end, "\n");
    std::fwrite(line, 1, std::size_t(p - line), stdout);
}

}  // namespace

void render_audio(RenderState& s, float* samples, std::size_t count, SampleFormat format) {
    if (format != SampleFormat::F32) fail("host supplied incorrect sample type");
    drain_commands(s);
    drain_levels(s);

    const double sample_duration = 1.0 / s.rate;
    const std::size_t frames = count / s.channels;
    double t = s.time;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // At 48000 Hz each frame should come 1/48000 s (about 20.8 µs) after the last. A gap off
        // by more than 1e-10 s is printed, but rendering goes on.
        const double diff = t - s.last_time;
        const double err = std::abs(diff - sample_duration);
        if (err > 1e-10) print_timing_error(t, s.last_time, sample_duration, diff, err);
        s.last_time = t;

        double mix = music_sample(t, s.music_times, s.levels, s.song);
        // Applied after the music sample but before the voices, so a sound triggered in this
        // buffer is sampled from this frame's t onward.
        apply_pending(s, t);
        if (s.footsteps_active) mix += sample_voice(s.footsteps_voice, t, s.footsteps_start);
        if (s.jump_active) mix += sample_voice(s.jump_voice, t, s.jump_start);
        if (s.pickup_active) mix += sample_voice(s.pickup_voice, t, s.pickup_start);
        if (s.death_active) mix += sample_voice(s.death_voice, t, s.death_start);

        float x = float(mix) * s.master_volume;
        const float magnitude = std::abs(x);
        // The peak only rises, and once it exceeds 1 every later sample is divided by it. For
        // example, with peak 1.25 a sample of 1.0 becomes 0.8.
        if (magnitude > s.peak) {
            s.peak = magnitude;
            if (magnitude > 1.0f)
                std::fputs(
                    "WARNING: audio amplitude greater than 1\n"
                    "\tnormalizing amplitude from now on\n",
                    stdout);
        }
        if (s.peak > 1.0f) x /= s.peak;
        std::fill_n(samples + frame * s.channels, s.channels, x);
        t += sample_duration;
    }

    // The buffer clock advances in one step of frames/rate (512/48000 ≈ 0.010667 s), while t was
    // summed one sample_duration per frame. The check below fails if they differ by 0.00001 s or
    // more.
    s.time += double(frames) / double(s.rate);
    // The assertion-style text is the game's message, word for word.
    if (!(std::abs(t - s.time) < 0.00001)) fail("assertion failed: (t - time).abs() < 0.00001");
}

void on_stream_error(std::string_view error) { fail("err", error); }

bool render_buffer(RenderState& state, float* samples, std::size_t count,
                   bool device_lost) noexcept {
    // Once stopped, every later buffer returns false, and the callback plays silence.
    if (state.stopped) return false;
    try {
        // A lost device becomes a Fatal here and takes the same path as a render failure.
        if (device_lost) on_stream_error("the audio device is no longer available");
        render_audio(state, samples, count, state.format);
        return true;
    } catch (const Fatal&) {
        state.sound_receiver.close();
        state.colour_receiver.close();
        state.stopped = true;
        return false;
    }
}
