#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "support.h"

namespace {

// The samples SDL's disk driver wrote.
std::vector<float> read_samples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    return samples;
}

std::uintmax_t written(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

void quiet(void*, int, SDL_LogPriority, const char*) {}

TEST(StartAudio, PlaysTheGamesSoundsOnBothChannels) {
    const std::string path = std::string(VELD_BINARY_DIR) + "/start_audio_test.f32";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    {
        AudioLink link = start_audio();
        EXPECT_NE(link.stream.device, 0u);
        send_or_fail(link.sound_sender, SoundCommand{SoundKind::Jump, true});
        // The driver writes in real time: wait for 0.2 s of sound, however slowly it comes.
        for (int waited = 0; written(path) < 48000 / 5 * 8 && waited < 10000; waited += 10)
            SDL_Delay(10);
    }  // stops the stream and waits for its thread
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::vector<float> samples = read_samples(path);
    std::remove(path.c_str());
    ASSERT_GE(samples.size(), 2u * 48000 / 5);
    ASSERT_EQ(samples.size() % 1024, 0u);  // whole 512-frame buffers
    std::size_t sounding = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        ASSERT_EQ(samples[i], samples[i + 1]) << i;
        if (samples[i] != 0) ++sounding;
    }
    // The jump voice: 0.1 s of sawtooth at half volume, nothing else.
    EXPECT_GT(sounding, 4000u);
    EXPECT_LE(sounding, 4801u);
    for (float v : samples) EXPECT_LE(std::abs(v), 0.05f);
}

TEST(StartAudioDeathTest, NoDevice) {
    EXPECT_FATAL(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            start_audio();
        },
        "No audio output device available.");
}

TEST(StartAudioDeathTest, AFailingOutputStopsTheGamesNextSend) {
    EXPECT_FATAL(
        {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
            SDL_LogSetOutputFunction(quiet, nullptr);  // the disk driver's own notice
            AudioLink link = start_audio();
            for (;;) {  // the frame step's message, every frame
                send_or_fail(link.colour_sender, ColourLevels{});
                SDL_Delay(16);
            }
        },
        "err: the audio device is no longer available\n"
        "Unexpected error result: sending on a closed channel");
}

}  // namespace
