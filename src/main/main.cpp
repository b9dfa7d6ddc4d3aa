// The program: opens the window, brings up the presenter and the game, then
// runs the main loop until Escape or the window's close. Everything owned here
// is released in the shut-down order (gamepad, Game, presenter, window) by
// declaring it in the reverse order, after a failure too.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "fail.h"
#include "game/game.h"
#include "main/duration.h"
#include "main/gamepad.h"
#include "main/main_loop.h"
#include "main/platform.h"
#include "main/presenter.h"
#include "main/window.h"

namespace {

using Clock = std::chrono::steady_clock;

void print_line(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// f32 seconds from a duration that is never negative.
float seconds_between(Clock::time_point from, Clock::time_point to) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count();
    if (ns <= 0) return 0;
    return float(ns / 1'000'000'000) + float(ns % 1'000'000'000) / 1e9f;
}

// What main owns, declared in the reverse of the shut-down order.
struct Owned {
    std::optional<Window> window;
    std::optional<Presenter> presenter;
    std::unique_ptr<Game> game;
    std::optional<Gamepad> gamepad;
};

void run(Owned& owned) {
    make_dpi_aware();
    Window& window = owned.window.emplace(open_window());  // SDL has no update pacing to switch off

    const auto t0 = Clock::now();
    Presenter& presenter = owned.presenter.emplace(create_presenter(window));
    print_line("Managed to initialize Vulkan! Enjoy :D. It took " +
               duration_text(Clock::now() - t0));

    const auto t1 = Clock::now();
    owned.game = std::make_unique<Game>(create_game());
    Game& game = *owned.game;
    print_line("Initializing game took " + duration_text(Clock::now() - t1));

    Gamepad& gamepad = owned.gamepad.emplace(open_gamepad());

    auto previous = Clock::now();
    uint32_t slot = 0;
    const auto step_game = [&](Bitmap& frame) {
        const auto now = Clock::now();
        update_frame(game, seconds_between(previous, now), frame);
        previous = now;
    };
    while (window.open)
        if (!main_loop_pass(window, presenter, gamepad, game.input, slot, step_game)) break;
}

}  // namespace

// With its arguments, as SDL's entry on Windows calls it.
int main(int, char**) {
    Owned owned;
    try {
        run(owned);
    } catch (...) {
        // The message first; what is owned goes after it, on the return.
        report_failure(std::current_exception());
        return failure_status;
    }
    return 0;
}
