/*
 * Pins the sound code's building blocks to exact values: each waveform is called as wave(t, f)
 * with t in seconds and f in hertz, the remainder helper is checked against std::fmod, and the
 * note constants against their computed frequencies. The cases cover edges such as 0 Hz, products
 * too large for 32 bits, and the noise holding one value per 44100th of a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/sound/notes.h"
#include "audio/sound/remainder.h"
#include "audio/sound/wave.h"

namespace {

// One expected sample of a waveform, compared exactly, so any change in rounding inside a waveform
// fails the case.
struct WaveCase {
    const char* name;
    Waveform wave;
    double t, f, expected;
};

TEST(Waveforms, Values) {
    const WaveCase cases[] = {
        {"noise at 0", noise_wave, 0, 0, -0.5051662226918074},
        {"noise ignores f", noise_wave, 0, 1234.5, -0.5051662226918074},
        {"sine between points", sine_table_wave, 1, 0.025, 0.1545084941875},
        {"sine peak", sine_table_wave, 1, 0.25, 1},
        {"sine tuned point", sine_table_wave, 1, 0.05, 0.309016988375},
        {"sine tuned point 3", sine_table_wave, 1, 0.15, 0.809016988375},
        {"sine trough", sine_table_wave, 1, 0.75, -1},
        {"triangle 0", triangle_wave, 0, 1, 0},
        {"triangle 1/8", triangle_wave, 0.125, 1, -0.5},
        {"triangle 1/4", triangle_wave, 0.25, 1, -1},
        {"triangle 1/2", triangle_wave, 0.5, 1, 0},
        {"triangle 3/4", triangle_wave, 0.75, 1, 1},
        {"triangle 7/8", triangle_wave, 0.875, 1, 0.5},
        {"square first half", square_wave, 0.25, 1, -1},
        {"square second half", square_wave, 0.75, 1, 1},
        {"square at D2", square_wave, 3.25, notes::D2, 1},
        // 2tf = 4e9 saturates at 2147483647, whose remainder is 1.
        {"square past 32 bits", square_wave, 2e9, 1, 1},
        {"saw start", saw_wave, 0, 1, -1},
        {"saw quarter", saw_wave, 0.25, 1, -0.5},
        {"saw three quarters", saw_wave, 0.75, 1, 0.5},
        {"square at 0 Hz", square_wave, 7.3, 0, -1},
        {"saw at 0 Hz", saw_wave, 7.3, 0, -1},
        {"triangle at 0 Hz", triangle_wave, 7.3, 0, 0},
        {"sine at 0 Hz", sine_table_wave, 7.3, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.wave(c.t, c.f), c.expected) << c.name;
}

// The noise depends only on the whole sample index at 44100 per second: 0.9 of a sample later
// gives the same value, 1.1 a new one.
TEST(Waveforms, NoiseHoldsEachValueForOneSampleAt44100) {
    EXPECT_EQ(noise_wave(0.9 / 44100, 0), noise_wave(0, 0));
    EXPECT_NE(noise_wave(1.1 / 44100, 0), noise_wave(0, 0));
    // The sample index saturates after about 27 hours: the noise then stands still.
    EXPECT_EQ(noise_wave(1e6, 0), noise_wave(2e9, 0));
    // At 10000 s, well before that saturation, a time 1.5 samples later still reaches a new index
    // and a new value.
    EXPECT_NE(noise_wave(1e4, 0), noise_wave(1e4 + 1.0 / 44100 * 1.5, 0));
}

// Sweeps two seconds at the C4 frequency in steps that fall between table points and sample edges;
// ASSERT stops at the first value outside [-1, 1].
TEST(Waveforms, StayWithinUnitRange) {
    const Waveform waves[] = {square_wave, triangle_wave, saw_wave, sine_table_wave, noise_wave};
    for (Waveform wave : waves)
        for (double t = 0; t < 2; t += 0.000137) {
            const double v = wave(t, 261.6255652990322);
            ASSERT_TRUE(v >= -1 && v <= 1) << t;
        }
}

// fmod_pow2 must equal std::fmod bit for bit, over zero, a subnormal, huge values and negatives,
// whose remainder keeps the sign of x.
TEST(Remainder, PowerOfTwoMatchesFmod) {
    const double xs[] = {
        0.0,    0.3,    1.0,   2.0,    2.5,   31.999, 32.0, 477.2058, 176000.123456789,
        3.4e15, 9.1e18, 1e300, 5e-324, -0.75, -33.5,  -1e17};
    for (double x : xs)
        for (double y : {0.5, 1.0, 2.0, 16.0, 32.0})
            EXPECT_EQ(fmod_pow2(x, y), std::fmod(x, y)) << x << " " << y;
}

// The notes are built by repeated semitone steps from A4 = 440, so rounding accumulates: A1 comes
// out 54.99999999868278 and A5 880.0000000070248, and these exact values are what is expected.
TEST(Notes, SuccessiveSemitoneStepsFrom440) {
    const struct {
        const char* name;
        double value, expected;
    } cases[] = {
        {"D1", notes::D1, 36.708095988625864}, {"A1", notes::A1, 54.99999999868278},
        {"D2", notes::D2, 73.41619197783783},  {"A2", notes::A2, 109.99999999824372},
        {"C3", notes::C3, 130.81278264847182}, {"C4", notes::C4, 261.6255652990322},
        {"A5", notes::A5, 880.0000000070248},  {"A4", notes::A4, 440.0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

}  // namespace
