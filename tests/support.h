// Shared test helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fail.h"

// Runs a statement as the program would: a Fatal ends the process with 101.
#define VELD_AS_PROGRAM(statement)           \
    do {                                     \
        try {                                \
            statement;                       \
        } catch (const Fatal&) {             \
            std::_Exit(failure_status);      \
        }                                    \
        std::_Exit(0);                       \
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
#define EXPECT_FATAL(statement, message) \
    EXPECT_EXIT(VELD_AS_PROGRAM(statement), ::testing::ExitedWithCode(failure_status), exactly(message))
