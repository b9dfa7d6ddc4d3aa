#include "fail.h"

#include <cstdio>
#include <string>

void fail(std::string_view message) {
    // Byte for byte: a message may hold a NUL from the text it quotes.
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    throw Fatal{};
}

void fail(std::string_view message, std::string_view cause) {
    fail(std::string(message) + ": " + std::string(cause));
}

void fail_unexpected(std::string_view cause) {
    fail("Unexpected error result", cause);
}

void fail_index(std::size_t len, std::size_t index) {
    fail("index out of bounds: the len is " + std::to_string(len) + " but the index is " +
         std::to_string(index));
}
