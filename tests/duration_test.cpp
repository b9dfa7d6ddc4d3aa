/*
 * Checks that duration_text writes a time in the largest unit it reaches (s, ms, µs or ns), with
 * every nonzero fractional digit and no trailing zeros, both from separate seconds and nanoseconds
 * and from std::chrono durations.
 */
#include <gtest/gtest.h>

#include "main/duration.h"

TEST(DurationText, LargestUnitWithExactFraction) {
    struct Case {
        uint64_t s;
        uint32_t ns;
        const char* text;
    };
    // The UINT64_MAX case needs the seconds printed whole, with nothing lost or overflowed when
    // they are joined to the nanoseconds.
    for (Case c : {Case{1, 500'000'000, "1.5s"}, Case{3, 0, "3s"}, Case{2, 0, "2s"},
                   Case{0, 245'678'900, "245.6789ms"}, Case{0, 12'300, "12.3\u00B5s"},
                   Case{0, 800, "800ns"}, Case{0, 0, "0ns"}, Case{0, 999, "999ns"},
                   Case{0, 1'000, "1\u00B5s"}, Case{0, 1'000'000, "1ms"},
                   Case{0, 999'999'999, "999.999999ms"}, Case{1, 1, "1.000000001s"},
                   Case{0, 1'000'001, "1.000001ms"}, Case{0, 1'001, "1.001\u00B5s"},
                   Case{UINT64_MAX, 999'999'999, "18446744073709551615.999999999s"}})
        EXPECT_EQ(duration_text(c.s, c.ns), c.text) << c.s << "s " << c.ns << "ns";
    // The chrono overloads pick their unit the same way: 2000 ms reaches a whole second, so it
    // reads 2s and not 2000ms.
    EXPECT_EQ(duration_text(std::chrono::milliseconds(2000)), "2s");
    EXPECT_EQ(duration_text(std::chrono::nanoseconds(245'678'900)), "245.6789ms");
}
