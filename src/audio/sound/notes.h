// Equal-tempered notes with A4 = 440 Hz, in scientific pitch notation (C4 is
// middle C, sharps written "s"). Each is 440 multiplied, or divided, by the
// semitone ratio once per semitone, one step after the other.
#pragma once
#include <string_view>

inline constexpr double semitone_ratio = 1.05946309436;

// The note `semitones` above A4 (below when negative).
constexpr double note(int semitones) {
    double f = 440.0;
    for (; semitones > 0; --semitones) f *= semitone_ratio;
    for (; semitones < 0; ++semitones) f /= semitone_ratio;
    return f;
}

// The note named like "C#4": a letter, an optional sharp, a one-digit octave.
constexpr double note(std::string_view name) {
    constexpr int from_c[] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    int semitones = from_c[name[0] - 'A'];
    if (name[1] == '#') ++semitones;
    const int octave = name.back() - '0';
    return note((octave - 4) * 12 + semitones - 9);
}

namespace notes {
inline constexpr double D1 = note("D1"), F1 = note("F1"), G1 = note("G1"), A1 = note("A1");
inline constexpr double C2 = note("C2"), Cs2 = note("C#2"), D2 = note("D2"), E2 = note("E2"),
                        G2 = note("G2"), A2 = note("A2");
inline constexpr double C3 = note("C3"), D3 = note("D3"), F3 = note("F3"), G3 = note("G3"),
                        A3 = note("A3");
inline constexpr double C4 = note("C4"), Cs4 = note("C#4"), D4 = note("D4"), E4 = note("E4"),
                        F4 = note("F4"), G4 = note("G4"), A4 = note("A4"), B4 = note("B4");
inline constexpr double C5 = note("C5"), Cs5 = note("C#5"), D5 = note("D5"), E5 = note("E5"),
                        F5 = note("F5"), A5 = note("A5");
}  // namespace notes
