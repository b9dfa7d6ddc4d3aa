// Shared test helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fail.h"

// Runs a statement as the program would: a Fatal ends the process with 101.
#define VELD_AS_PROGRAM(statement)      \
    do {                                \
        try {                           \
            statement;                  \
        } catch (const Fatal&) {        \
            std::_Exit(failure_status); \
        }                               \
        std::_Exit(0);                  \
    } while (0)

// An anchored POSIX extended regex that matches exactly `text` plus a line feed.
inline std::string exactly(const std::string& text) {
    std::string out = "^";
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out + "\n$";
}

// The statement prints exactly `message` on standard error and the process
// ends with the failure status.
#define EXPECT_FATAL(statement, message)                                               \
    EXPECT_EXIT(VELD_AS_PROGRAM(statement), ::testing::ExitedWithCode(failure_status), \
                exactly(message))

// What a failing statement writes on standard error, byte for byte (a death
// test's pattern stops at a NUL); a note instead when it does not fail.
template <class F>
std::string fatal_bytes(F&& statement) {
    ::testing::internal::CaptureStderr();
    bool failed = false;
    try {
        statement();
    } catch (const Fatal&) {
        failed = true;
    }
    const std::string written = ::testing::internal::GetCapturedStderr();
    return failed ? written : "(no failure) " + written;
}
