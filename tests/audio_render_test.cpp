/*
 * Drives render_audio and render_buffer on a RenderState built from two fresh channels, with
 * voices swapped for test waveforms, and checks both the samples and what is printed. The tests
 * cover the first-frame timing line and the later ones past 2048 s, silence, when a trigger takes
 * effect and how voices add, how several sends in one drain combine, colour start times, peak
 * normalisation and the fatal paths. choose_rate is checked against ranges and against lists of
 * configurations.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/render.h"
#include "notes_by_name.h"
#include "support.h"

namespace {

// The game-side senders stay here so tests can post commands; the matching receivers sit inside
// state, which rendering drains.
struct Audio {
    Sender<SoundCommand> sound;
    Sender<ColourLevels> colours;
    RenderState state;
};

// At the default 48000 a frame lasts 1/48000 s, which is the sample_duration printed in the timing
// line.
Audio make_audio(uint32_t rate = 48000) {
    auto [sound_sender, sound_receiver] = make_channel<SoundCommand>();
    auto [colour_sender, colour_receiver] = make_channel<ColourLevels>();
    return Audio{std::move(sound_sender), std::move(colour_sender),
                 RenderState{.sound_receiver = std::move(sound_receiver),
                             .colour_receiver = std::move(colour_receiver),
                             .rate = rate}};
}

std::vector<float> render(RenderState& state, std::size_t frames) {
    // Filled with -7 so any sample the renderer skips stays visible; the size is frames * 2
    // because the output interleaves two channels.
    std::vector<float> samples(frames * 2, -7.0f);
    render_audio(state, samples.data(), samples.size(), SampleFormat::F32);
    return samples;
}

// Standard output printed while rendering.
template <class F>
std::string printed(F&& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// On the first frame t and last_time are both 0, so diff is 0 and err equals one sample duration,
// 1/48000.
const std::string first_timing_line =
    "Timing error! t: 0, last_time: 0, sample_duration: 0.000020833333333333333, diff: 0, "
    "err: 0.000020833333333333333\n";

TEST(Render, FirstFramePrintsTheTimingLineThenSilenceWithoutMessages) {
    Audio a = make_audio();
    std::vector<float> samples;
    EXPECT_EQ(printed([&] { samples = render(a.state, 512); }), first_timing_line);
    EXPECT_EQ(samples, std::vector<float>(1024, 0.0f));
    EXPECT_EQ(printed([&] { render(a.state, 512); }), "");
    // Two buffers of 512 frames move the clock to 1024 frames, 1024/48000 s.
    EXPECT_EQ(a.state.time, 1024.0 / 48000);
}

TEST(Render, TimingLineAtEveryBufferPast2048Seconds) {
    Audio a = make_audio();
    std::vector<float> buffer(1024);
    std::vector<double> starts;  // of the buffers past 2048 s
    const std::string out = printed([&] {
        // Each 1024-sample buffer holds 512 frames; the start time of every buffer begun after
        // 2048 s is recorded.
        while (a.state.time < 2048.1) {
            if (a.state.time > 2048) starts.push_back(a.state.time);
            render_audio(a.state, buffer.data(), buffer.size(), SampleFormat::F32);
        }
    });
    ASSERT_GT(starts.size(), 5u);

    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(out.substr(at, end - at + 1));
    // One line for each recorded buffer plus the first-frame line, so no buffer between the first
    // and 2048 s prints anything.
    ASSERT_EQ(lines.size(), starts.size() + 1);
    EXPECT_EQ(lines[0], first_timing_line);
    // At each buffer's first frame, its t read back exactly.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::string prefix = "Timing error! t: ";
        ASSERT_EQ(lines[i + 1].rfind(prefix, 0), 0u) << lines[i + 1];
        // An exact match shows that t is printed with enough digits to read back the same double.
        EXPECT_EQ(std::strtod(lines[i + 1].c_str() + prefix.size(), nullptr), starts[i])
            << lines[i + 1];
    }
    // err is diff less sample_duration: 0.00002083344725178904 - 0.000020833333333333333 gives
    // 0.00000000011391845570636323.
    EXPECT_EQ(lines[1],
              "Timing error! t: 2048.0106666580873, last_time: 2048.01064582464, "
              "sample_duration: 0.000020833333333333333, diff: 0.00002083344725178904, "
              "err: 0.00000000011391845570636323\n");
}

// An empty buffer still drains both channels: red_start becomes 0 + 1 and the jump is pending, but
// the clock stays at 0 and nothing is printed.
TEST(Render, ZeroLengthBufferDrainsButRendersNothing) {
    Audio a = make_audio();
    a.sound.send({SoundKind::Jump, true});
    a.colours.send({32, 0, 0});
    EXPECT_EQ(printed([&] { render(a.state, 0); }), "");
    EXPECT_EQ(a.state.time, 0.0);
    EXPECT_EQ(a.state.music_times.red_start, 1.0);
    EXPECT_TRUE(a.state.jump_pending);
    EXPECT_FALSE(a.state.jump_active);

    // The pending jump turns active only when a frame is rendered, starting at that frame's time
    // 0.
    printed([&] { render(a.state, 1); });
    EXPECT_FALSE(a.state.jump_pending);
    EXPECT_TRUE(a.state.jump_active);
    EXPECT_EQ(a.state.jump_start, 0.0);
}

TEST(Render, OddLengthLeavesTheLoneSample) {
    Audio a = make_audio();
    float samples[5] = {9, 9, 9, 9, 9};
    // Five samples hold two whole stereo frames; the fifth is left alone and the clock moves by
    // two frames.
    printed([&] { render_audio(a.state, samples, 5, SampleFormat::F32); });
    EXPECT_EQ(samples[3], 0.0f);
    EXPECT_EQ(samples[4], 9.0f);
    EXPECT_EQ(a.state.time, 2.0 / 48000);
}

TEST(Render, VoiceSoundsInItsTriggerFrameOnBothChannels) {
    Audio a = make_audio();
    a.state.jump_voice.waveform = note_asked;
    // 100 frames without a trigger first, so the jump starts at t0 rather than at 0.
    printed([&] { render(a.state, 100); });
    a.sound.send({SoundKind::Jump, true});
    const double t0 = a.state.time;
    const std::vector<float> samples = render(a.state, 100);
    EXPECT_EQ(a.state.jump_start, t0);
    // Its first note, C4, lasts 0.025 s: 1200 frames. The master volume halves it.
    const float expected = float(0.1 * heard("C4")) * 0.5f;
    for (std::size_t frame = 0; frame < 100; ++frame) {
        ASSERT_EQ(samples[2 * frame], expected) << frame;
        ASSERT_EQ(samples[2 * frame + 1], expected) << frame;
    }
}

TEST(Render, VoicesAddUpInTheirOrder) {
    // Voices that answer with their one note: footsteps 1e17, jump 0.25,
    // pickup -1e17, death 1. In the order footsteps, jump, pickup, death the
    // large ones cancel before the 1 comes in; a death added before the pickup
    // is lost beside 1e17. The calls show the whole order.
    static constexpr double footsteps[] = {1e17}, jump[] = {0.25}, pickup[] = {-1e17},
                            death[] = {1};
    // Static so the capture-less lambda can reach it and still convert to a plain Waveform
    // function pointer.
    static std::vector<double> asked;
    const Waveform logged = [](double, double f) {
        asked.push_back(f);
        return f;
    };
    Audio a = make_audio();
    a.state.footsteps_voice = {logged, footsteps, 1e9, 0, 1};
    a.state.jump_voice = {logged, jump, 1e9, 0, 1};
    a.state.pickup_voice = {logged, pickup, 1e9, 0, 1};
    a.state.death_voice = {logged, death, 1e9, 0, 1};
    // Sent in reverse, so the asked order shows that the mix order is set by voice, not by
    // arrival.
    for (SoundKind kind :
         {SoundKind::Death, SoundKind::Pickup, SoundKind::Jump, SoundKind::Footsteps})
        a.sound.send({kind, true});
    asked.clear();
    std::vector<float> samples;
    printed([&] { samples = render(a.state, 1); });
    EXPECT_EQ(asked, (std::vector<double>{1e17, 0.25, -1e17, 1}));
    // Worked through: 1e17 + 0.25 is 1e17 in doubles, adding -1e17 gives 0, adding 1 gives 1, and
    // the master halving gives 0.5.
    EXPECT_EQ(samples[0], 0.5f);
}

TEST(Render, TheLastTriggerOfAKindInADrainCounts) {
    // Jump, Pickup and Death store their flag: a false after a true takes the trigger back.
    const struct {
        std::vector<bool> sent;
        bool active;
    } cases[] = {
        {{true, false}, false}, {{false, true}, true}, {{false}, false}, {{true, true}, true}};
    for (SoundKind kind : {SoundKind::Jump, SoundKind::Pickup, SoundKind::Death})
        for (const auto& c : cases) {
            Audio a = make_audio();
            for (bool on : c.sent) a.sound.send({kind, on});
            printed([&] { render(a.state, 4); });
            const bool active = kind == SoundKind::Jump     ? a.state.jump_active
                                : kind == SoundKind::Pickup ? a.state.pickup_active
                                                            : a.state.death_active;
            EXPECT_EQ(active, c.active) << "kind " << int(kind) << ", " << c.sent.size() << " sent";
        }
}

TEST(Render, FootstepsOnAndOffInOneBufferStayOff) {
    for (bool on_first : {true, false}) {
        Audio a = make_audio();
        a.sound.send({SoundKind::Footsteps, true});
        printed([&] { render(a.state, 16); });
        ASSERT_TRUE(a.state.footsteps_active);
        a.sound.send({SoundKind::Footsteps, on_first});
        // In either order the footsteps end inactive and the buffer is silent, unlike the other
        // kinds, where the last send decides.
        a.sound.send({SoundKind::Footsteps, !on_first});
        EXPECT_EQ(render(a.state, 16), std::vector<float>(32, 0.0f)) << on_first;
        EXPECT_FALSE(a.state.footsteps_active) << on_first;
    }
}

TEST(Render, FootstepsOnRestartsThePattern) {
    Audio a = make_audio();
    a.sound.send({SoundKind::Footsteps, true});
    printed([&] { render(a.state, 16); });
    EXPECT_EQ(a.state.footsteps_start, 0.0);
    // A second on while the footsteps are already playing moves their start to this buffer's start
    // time.
    a.sound.send({SoundKind::Footsteps, true});
    const double t = a.state.time;
    render(a.state, 16);
    EXPECT_EQ(a.state.footsteps_start, t);
}

TEST(Render, ColourStartsAreSetOnceAtBufferStartPlusOne) {
    Audio a = make_audio();
    // Zero levels set no start time, so red_start keeps 0.
    a.colours.send({0, 0, 0});
    printed([&] { render(a.state, 512); });
    EXPECT_EQ(a.state.music_times.red_start, 0.0);

    const double t1 = a.state.time;
    a.colours.send({0, 0, 32});
    // The later levels replace the earlier ones (red ends at 64), but each start is set only once,
    // at t1 + 1.
    a.colours.send({64, 0, 32});  // same buffer: same start
    render(a.state, 512);
    EXPECT_EQ(a.state.music_times.red_start, t1 + 1.0);
    EXPECT_EQ(a.state.music_times.blue_start, t1 + 1.0);
    EXPECT_EQ(a.state.music_times.green_start, 0.0);
    EXPECT_EQ(a.state.levels.red, 64u);

    const double t2 = a.state.time;
    a.colours.send({0, 0, 0});
    render(a.state, 512);
    // A buffer of zero levels leaves red and blue with their first start; green, zero until now,
    // starts at this buffer's start, t2 + 512/48000, plus 1.
    a.colours.send({224, 96, 224});
    render(a.state, 512);
    EXPECT_EQ(a.state.music_times.red_start, t1 + 1.0);
    EXPECT_EQ(a.state.music_times.blue_start, t1 + 1.0);
    EXPECT_EQ(a.state.music_times.green_start, t2 + 512.0 / 48000 + 1.0);
}

TEST(Render, DeathMovesTheMusicsDeathTimeFromTheNextFrame) {
    Audio a = make_audio();
    for (Track& track : a.state.song.tracks) track.waveform = note_asked;
    a.state.death_voice.waveform = note_asked;
    a.state.music_times.red_start = 0.5;
    a.state.time = a.state.last_time = 10;  // the music at beat 14: the bass plays A2
    a.sound.send({SoundKind::Death, true});
    std::vector<float> samples;
    printed([&] { samples = render(a.state, 2); });
    // The death time is the buffer's start, 10, the time at which the drain ran.
    EXPECT_EQ(a.state.music_times.death_time, 10.0);
    EXPECT_EQ(a.state.death_start, 10.0);
    EXPECT_TRUE(a.state.death_active);
    // The first frame still hears the music; from the next one it pauses for
    // the death. The death voice opens with D2.
    EXPECT_EQ(samples[0], float(heard("A2") * 0.1 + 0.1 * heard("D2")) * 0.5f);
    EXPECT_EQ(samples[2], float(0.1 * heard("D2")) * 0.5f);
}

double constant_one(double, double) { return 1; }

TEST(Render, PeakNormalisation) {
    static constexpr double tone[] = {1};
    Audio a = make_audio();
    // Forced active without a send; the constant 1 at volume 0.9, halved, gives 0.45.
    a.state.jump_voice = {constant_one, tone, 1e9, 0, 0.9};
    a.state.jump_active = true;
    const char* warning =
        "WARNING: audio amplitude greater than 1\n\tnormalizing amplitude from now on\n";

    std::vector<float> out;
    EXPECT_EQ(printed([&] { out = render(a.state, 4); }), first_timing_line);
    EXPECT_EQ(out[6], 0.45f);  // below 1: unchanged, nothing printed

    a.state.jump_voice.volume = 3;  // x = 1.5
    EXPECT_EQ(printed([&] { out = render(a.state, 4); }), warning);
    EXPECT_EQ(out, std::vector<float>(8, 1.0f));
    // The new peak 1.5 is stored and every sample is divided by it, so each one becomes 1.0.
    EXPECT_EQ(a.state.peak, 1.5f);

    a.state.jump_voice.volume = 5;  // a new, higher peak warns again
    EXPECT_EQ(printed([&] { out = render(a.state, 4); }), warning);
    EXPECT_EQ(out[0], 1.0f);

    a.state.jump_voice.volume = -2;  // x = -1: divided by the peak 2.5
    // No warning, because |x| stays below the stored peak 2.5.
    EXPECT_EQ(printed([&] { out = render(a.state, 4); }), "");
    EXPECT_EQ(out[7], -1.0f / 2.5f);
}

TEST(RenderDeathTest, WrongSampleFormat) {
    Audio a = make_audio();
    float samples[4] = {};
    // A float buffer labelled I16 is fatal here, with the host message.
    EXPECT_FATAL(render_audio(a.state, samples, 4, SampleFormat::I16),
                 "host supplied incorrect sample type");
}

TEST(RenderDeathTest, ClockAssertion) {
    Audio a = make_audio();
    // So far out that a sample's duration no longer moves the frame clock.
    a.state.time = a.state.last_time = 1e12;
    std::vector<float> samples(16);
    EXPECT_FATAL(
        {
            std::freopen("/dev/null", "w", stdout);  // every frame there prints its timing line
            render_audio(a.state, samples.data(), samples.size(), SampleFormat::F32);
        },
        "assertion failed: (t - time).abs() < 0.00001");
}

TEST(RenderDeathTest, AFailureEndsTheAudioWorkAndTheGamesNextSend) {
    Audio a = make_audio();
    std::vector<float> samples(1024, 3.0f);
    testing::internal::CaptureStderr();
    // With its last argument true, render_buffer reports the device as gone on stderr, returns
    // false, marks the state stopped and closes the receivers, so later calls and the game's sends
    // also fail.
    EXPECT_FALSE(render_buffer(a.state, samples.data(), samples.size(), true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "err: the audio device is no longer available\n");
    EXPECT_TRUE(a.state.stopped);
    EXPECT_FALSE(render_buffer(a.state, samples.data(), samples.size(), false));
    EXPECT_FALSE(a.colours.send({}));
    EXPECT_FATAL(send_or_fail(a.sound, SoundCommand{SoundKind::Jump, true}),
                 "Unexpected error result: sending on a closed channel");

    Audio b = make_audio();
    testing::internal::CaptureStderr();
    b.state.format = SampleFormat::U8;
    // A wrong format through render_buffer prints the host message and closes the channels instead
    // of being fatal, as it is through render_audio.
    EXPECT_FALSE(render_buffer(b.state, samples.data(), 4, false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "host supplied incorrect sample type\n");
    EXPECT_FALSE(b.sound.send({SoundKind::Jump, true}));
}

struct RateCase {
    uint32_t min, max, expected;
};

TEST(RateChoice, FromTheRange) {
    // The cases show a preference: 48000, then 44100, then 22050 when the range holds them, else
    // the range's maximum; for example 11025 to 16000 gives 16000.
    const RateCase cases[] = {
        {44100, 44100, 44100}, {8000, 192000, 48000},   {8000, 44100, 44100},
        {8000, 32000, 22050},  {96000, 192000, 192000}, {11025, 16000, 16000},
        {48000, 48000, 48000}, {22050, 22050, 22050},
    };
    for (const auto& c : cases) {
        const SupportedConfig configs[] = {{2, c.min, c.max, SampleFormat::F32}};
        EXPECT_EQ(choose_rate(configs), c.expected) << c.min << "-" << c.max;
    }
}

TEST(RateChoice, FirstStereoFloatConfiguration) {
    const SupportedConfig configs[] = {
        {1, 8000, 48000, SampleFormat::F32},
        {2, 8000, 48000, SampleFormat::I16},
        {2, 8000, 32000, SampleFormat::F32},
        {2, 8000, 48000, SampleFormat::F32},
    };
    // The first stereo F32 entry, 8000 to 32000, decides, giving 22050; the later entry that
    // reaches 48000 is never used.
    EXPECT_EQ(choose_rate(configs), 22050u);
    EXPECT_EQ(choose_rate(supported_configs()), 48000u);
}

TEST(RateChoiceDeathTest, NoStereoFloatConfiguration) {
    const std::vector<SupportedConfig> configs = {{1, 8000, 48000, SampleFormat::F32},
                                                  {6, 8000, 48000, SampleFormat::F32},
                                                  {2, 8000, 48000, SampleFormat::I16},
                                                  {2, 8000, 48000, SampleFormat::I32}};
    // Mono, six channels and non-float stereo are all rejected, so no configuration qualifies.
    EXPECT_FATAL(choose_rate(configs), "Failed to find a suitable audio format");
}

}  // namespace
