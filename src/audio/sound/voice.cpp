/*
 * Sound effects by kind, and the sampling of a voice at a time. The time since the voice's start,
 * folded into its period when it repeats, picks a note by its share of the duration. From the end
 * of the duration on, the voice gives 0.
 */
#include "audio/sound/voice.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "audio/sound/notes.h"
#include "convert.h"
#include "fail.h"

namespace {

using namespace notes;
constexpr double _ = 0;  // rest: the waveform at 0 Hz, not silence

constexpr double footsteps[] = {D2};
constexpr double jump[] = {C4, E4, G4, C5};
constexpr double death[] = {D2, A1, _, C2, G1, _, A1, F1, _, _, D1, _, D1, D1, D1, _};
constexpr double pickup[] = {Cs5, A4, Cs5, E5, A5};

// By sound kind: footsteps, jump, death, pickup.
constexpr std::array<Voice, 4> voices = {{
    {triangle_wave, footsteps, 0.15, 0.3, 0.1},
    {saw_wave, jump, 0.1, 0, 0.1},
    {square_wave, death, 2.0, 0, 0.1},
    {saw_wave, pickup, 0.5, 0, 0.1},
}};

}  // namespace

Voice effect_voice(SoundKind kind) { return at(voices, std::size_t(kind)); }

double sample_voice(const Voice& voice, double t, double start) {
    double e = t - start;
    if (voice.period != 0) e = std::fmod(e, voice.period);
    if (!(e < voice.duration)) return 0;
    // Death at e = 0.9 s: 16 × (0.9 / 2.0) = 7.2, so note 7, F1. Footsteps sound only in the first
    // 0.15 s of each 0.3 s period.
    const auto i = trunc_sat<std::size_t>(double(voice.notes.size()) * (e / voice.duration));
    return voice.volume * voice.waveform(t, at(voice.notes, i));
}
