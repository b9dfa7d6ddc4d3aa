// Fatal failures: print the message on standard error, then unwind to main,
// which releases what it owns in the shut-down order and exits with 101.
#pragma once
#include <cstddef>
#include <exception>
#include <string_view>

// Thrown once the message is printed; main catches it, and the audio
// callback for a failure on its own thread.
struct Fatal {};

[[noreturn]] void fail(std::string_view message);
// "message: cause"
[[noreturn]] void fail(std::string_view message, std::string_view cause);
// A library call that failed without a text of the program's own.
[[noreturn]] void fail_unexpected(std::string_view cause);
[[noreturn]] void fail_index(std::size_t len, std::size_t index);

// A failure after which nothing more can be released: prints the message and
// ends the process at once with the failure status.
[[noreturn]] void fail_at_once(std::string_view message);

// For main: prints the message of an exception that reached it ("memory
// allocation failed" for a failed allocation), or nothing for a Fatal, whose
// message is out already.
void report_failure(std::exception_ptr error);

// Bounds-checked element of any contiguous container.
template <class C>
auto& at(C& c, std::size_t index) {
    if (index >= c.size()) fail_index(c.size(), index);
    return c[index];
}

// The exit status of a failed run.
inline constexpr int failure_status = 101;
