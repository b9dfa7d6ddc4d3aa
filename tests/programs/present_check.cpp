// Presents a known picture of the screen's size through the real window, presenter,
// keyboard and gamepad until Escape, printing what reaches the InputState.
//   present_check            run; prints "ready" once frames are on screen, and
//                            at the end the frames per second since then
//   present_check verify F   checks a 1920x1080 RGB screenshot F against the picture
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "bitmap/screen.h"
#include "fail.h"
#include "main/main_loop.h"

namespace {

// Red is the column, green the row, blue a 16-pixel checkerboard: every source
// pixel can be told from the screenshot.
uint32_t picture(uint32_t x, uint32_t y) {
    const uint32_t blue = ((x / 16 + y / 16) & 1) ? 0xFF : 0x40;
    return 0xFF000000 | x << 16 | y << 8 | blue;
}

const char* key_names[] = {"Left", "Right", "Red", "Green", "Blue", "Jump"};

void report(const InputState& before, const InputState& now) {
    for (std::size_t k = 0; k < game_key_count; ++k) {
        if (now.pressed[k] && !before.pressed[k]) std::printf("pressed %s\n", key_names[k]);
        if (!now.held[k] && before.held[k]) std::printf("released %s\n", key_names[k]);
    }
    if (now.stick != before.stick) std::printf("stick %g\n", now.stick);
    std::fflush(stdout);
}

void run() {
    make_dpi_aware();
    Window window = open_window();
    Presenter presenter = create_presenter(window);
    Gamepad gamepad = open_gamepad();
    // A virtual pad, driven from the keyboard's A key: down presses south.
    const int pad_index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (pad_index < 0) fail_unexpected(SDL_GetError());

    InputState input;
    uint32_t slot = 0;
    long frames = 0;
    auto start = std::chrono::steady_clock::now();
    while (window.open) {
        const InputState before = input;
        const auto show_picture = [&](Bitmap& frame) {
            report(before, input);
            input.pressed = {};
            if (SDL_Joystick* pad =
                    SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad_index))) {
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A,
                                             window.keys.down[SDL_SCANCODE_A]);
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX,
                                           window.keys.down[SDL_SCANCODE_S] ? -32768 : 0);
            }
            uint32_t* pixels = frame.pixels();
            for (uint32_t y = 0; y < screen_height; ++y)
                for (uint32_t x = 0; x < screen_width; ++x)
                    pixels[y * frame.stride + x] = picture(x, y);
        };
        if (!main_loop_pass(window, presenter, gamepad, input, slot, show_picture)) break;

        if (++frames == 3) {
            start = std::chrono::steady_clock::now();
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("fps %.1f\n", double(frames - 3) / s);
}

// The source pixels a destination pixel may sample: the nearest-neighbour
// position, and its neighbour when it lies on a boundary.
bool near_sample(double position, uint32_t value) {
    return std::floor(position - 1e-6) == value || std::floor(position + 1e-6) == value;
}

int verify(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> rgb(1920 * 1080 * 3);
    if (!in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()))) {
        std::printf("cannot read %s\n", path);
        return 1;
    }
    long wrong = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 295; x < 1624; ++x) {
            const unsigned char* p = &rgb[(std::size_t(y) * 1920 + std::size_t(x)) * 3];
            const double u = (x - 295 + 0.5) * double(screen_width) / 1329.0,
                         v = (y + 0.5) * double(screen_height) / 1080.0;
            const bool ok = near_sample(u, p[0]) && near_sample(v, p[1]) &&
                            p[2] == (picture(p[0], p[1]) & 0xFF);
            if (!ok && wrong++ < 5)
                std::printf("pixel (%d, %d) is %d %d %d\n", x, y, p[0], p[1], p[2]);
        }
    std::printf("%ld wrong pixels\n", wrong);
    return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "verify") return verify(argv[2]);
    try {
        run();
    } catch (const Fatal&) {
        return failure_status;
    }
    return 0;
}
