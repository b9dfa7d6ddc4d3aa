/*
 * Checks the fatal-error helpers and the saturating float conversion. fail, fail_unexpected and at
 * are expected to print the given message and end the program. report_failure turns whatever
 * exception reaches main into one line on stderr. trunc_sat truncates toward zero, clamps to the
 * target type's range and maps NaN to zero.
 */
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "convert.h"
#include "support.h"

TEST(Fail, MessagesAndStatus) {
    EXPECT_FATAL(fail("Failed to open a window :(", "no display"),
                 "Failed to open a window :(: no display");
    EXPECT_FATAL(fail_unexpected("boom"), "Unexpected error result: boom");
    std::vector<int> v(5);
    EXPECT_FATAL(at(v, 7), "index out of bounds: the len is 5 but the index is 7");
    // An index inside the range, 4 of a length of 5, returns a writable element, and run as a
    // program the code exits with code 0.
    EXPECT_EXIT(VELD_AS_PROGRAM(at(v, 4) = 1), ::testing::ExitedWithCode(0), "");
}

TEST(Fail, ExceptionsThatReachMain) {
    const struct {
        std::exception_ptr error;
        std::string printed;
    } cases[] = {
        {std::make_exception_ptr(Fatal{}), ""},  // printed where it was raised
        {std::make_exception_ptr(std::bad_alloc()), "memory allocation failed\n"},
        {std::make_exception_ptr(std::length_error("vector::_M_fill_assign")),
         "memory allocation failed\n"},
        {std::make_exception_ptr(std::runtime_error("boom")), "Unexpected error result: boom\n"},
        {std::make_exception_ptr(42), "Unexpected error result: an exception of unknown type\n"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        report_failure(c.error);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed);
    }
}

TEST(Convert, TruncatesAndSaturates) {
    struct Case {
        float in;
        int32_t i32;
        uint32_t u32;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Negative inputs clamp to 0 for uint32_t while int32_t keeps their truncated value, so -2.9
    // gives -2 and 0; 3e9 is above INT32_MAX, 2147483647, so only the signed result saturates.
    for (Case c : {Case{2.9f, 2, 2}, Case{-2.9f, -2, 0}, Case{nan, 0, 0},
                   Case{inf, INT32_MAX, UINT32_MAX}, Case{-inf, INT32_MIN, 0},
                   Case{3e9f, INT32_MAX, 3000000000u}, Case{-3e9f, INT32_MIN, 0}}) {
        EXPECT_EQ(trunc_sat<int32_t>(c.in), c.i32) << c.in;
        EXPECT_EQ(trunc_sat<uint32_t>(c.in), c.u32) << c.in;
    }
    EXPECT_EQ(trunc_sat<uint64_t>(1e30), UINT64_MAX);
}
