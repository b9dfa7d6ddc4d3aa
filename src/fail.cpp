#include "fail.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Byte for byte: a message may hold a NUL from the text it quotes. Nothing is
// allocated, so that a failed allocation can be reported too.
void print_line(std::string_view message, std::string_view more = {}) {
    for (std::string_view part : {message, more})
        if (!part.empty()) std::fwrite(part.data(), 1, part.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

void fail(std::string_view message) {
    print_line(message);
    throw Fatal{};
}

void fail_at_once(std::string_view message) {
    print_line(message);
    std::fflush(stdout);
    std::_Exit(failure_status);
}

void fail(std::string_view message, std::string_view cause) {
    fail(std::string(message) + ": " + std::string(cause));
}

void fail_unexpected(std::string_view cause) { fail("Unexpected error result", cause); }

void fail_index(std::size_t len, std::size_t index) {
    fail("index out of bounds: the len is " + std::to_string(len) + " but the index is " +
         std::to_string(index));
}

void report_failure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Fatal&) {
    } catch (const std::bad_alloc&) {
        print_line("memory allocation failed");
    } catch (const std::length_error&) {  // a container asked for more than it can ever hold
        print_line("memory allocation failed");
    } catch (const std::exception& e) {
        print_line("Unexpected error result: ", e.what());
    } catch (...) {
        print_line("Unexpected error result: an exception of unknown type");
    }
}
