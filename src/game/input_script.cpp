/*
 * Reads a recorded input script into stretches of held keys, and turns one stretch's keys into the
 * game's input state. read_input_script drops '#' comments, skips lines that do not start with a
 * number, rejects a frame count of zero or less and any unknown key name, and stores each
 * stretch's source line. apply_keys runs once per frame and sets a pressed flag only when a key
 * goes from up to down.
 */
#include "game/input_script.h"

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<InputStretch> read_input_script(const std::string& path) {
    static const char* const names[game_key_count] = {"left",  "right", "red",
                                                      "green", "blue",  "jump"};
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<InputStretch> script;
    std::string line;
    for (int line_no = 1; std::getline(in, line); ++line_no) {
        // Text from the first '#' on is dropped; when there is no '#', find returns npos and
        // substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        InputStretch stretch;
        stretch.line = line_no;
        // A blank line, a comment-only line or a line not starting with an integer adds no
        // stretch.
        if (!(words >> stretch.frames)) continue;
        if (stretch.frames <= 0)
            throw std::runtime_error(path + ":" + std::to_string(line_no) + ": no frames");
        for (std::string word; words >> word;) {
            if (word == "-") continue;
            std::size_t k = 0;
            while (k < game_key_count && word != names[k]) ++k;
            if (k == game_key_count)
                throw std::runtime_error(path + ":" + std::to_string(line_no) + ": unknown key " +
                                         word);
            stretch.held[k] = true;
        }
        script.push_back(stretch);
    }
    return script;
}

void apply_keys(InputState& input, const HeldKeys& held) {
    for (std::size_t k = 0; k < game_key_count; ++k) {
        // A key held through two stretches in a row counts as pressed only in the first frame of
        // the first stretch.
        if (held[k] && !input.held[k]) input.pressed[k] = true;
        input.held[k] = held[k];
    }
}
