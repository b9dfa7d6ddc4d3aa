// A sound link with no audio thread behind it: what the game sends waits in
// the queues until the test takes it.
#pragma once
#include <utility>
#include <vector>

#include "audio/channel.h"
#include "game/game.h"

struct Heard {
    Receiver<SoundCommand> sounds;
    Receiver<ColourLevels> colours;

    std::vector<SoundCommand> take_sounds() { return take(sounds); }
    std::vector<ColourLevels> take_colours() { return take(colours); }

    template <class T>
    static std::vector<T> take(Receiver<T>& receiver) {
        std::vector<T> out;
        T message;
        while (receiver.try_receive(message) == Receive::Message) out.push_back(message);
        return out;
    }
};

// Gives the game a link to the test in place of its audio output.
inline Heard listen(Game& game) {
    auto [sound_sender, sound_receiver] = make_channel<SoundCommand>();
    auto [colour_sender, colour_receiver] = make_channel<ColourLevels>();
    game.audio = AudioLink{AudioStream{}, std::move(sound_sender), std::move(colour_sender)};
    return {std::move(sound_receiver), std::move(colour_receiver)};
}
