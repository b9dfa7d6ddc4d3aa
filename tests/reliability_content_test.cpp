// Bad content as a player meets it: a copy of assets/ with one file broken,
// the game built in a child process from that folder. Every case ends with
// status 101 and exactly the message naming the first failing file in the
// order of construction, and leaves no thread behind (the audio output, once
// started, is stopped on the way out).
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bitmap/screen.h"
#include "game/game.h"
#include "support.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every image create_game reads, in the order it reads them.
const char* const images_in_order[] = {
    "assets/level_tiles_8x8.png",
    "assets/sprites/bag.png",
    "assets/sprites/red_mask_in_scene.png",
    "assets/sprites/red_mask_in_bag.png",
    "assets/sprites/red_mask_in_bag_activated.png",
    "assets/sprites/red-r.png",
    "assets/sprites/red-b.png",
    "assets/sprites/green_mask_in_scene.png",
    "assets/sprites/green_mask_in_bag.png",
    "assets/sprites/green_mask_in_bag_activated.png",
    "assets/sprites/green-g.png",
    "assets/sprites/green-a.png",
    "assets/sprites/blue_mask_in_scene.png",
    "assets/sprites/blue_mask_in_bag.png",
    "assets/sprites/blue_mask_in_bag_activated.png",
    "assets/sprites/blue-b.png",
    "assets/sprites/blue-x.png",
    "assets/sprites/king_mask_in_scene.png",
    "assets/sprite/spritesheet_animation.png",
    "assets/sprite/enemy_sprite.png",
    // the audio output starts here
    "assets/backgrounds/1.png",
    "assets/backgrounds/2.png",
    "assets/backgrounds/3.png",
    "assets/backgrounds/4.png",
    "assets/backgrounds/5.png",
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int thread_count() {
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return -1;
    int count = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    return count;
}

// Exit status of a child that returned from its work with no thread left
// running beside it.
constexpr int threads_left = 3;

// In the child: the work as the program does it, in `dir`; a Fatal exits 101
// once everything built so far is released. A hang ends in SIGALRM.
template <class F>
[[noreturn]] void run_in(const fs::path& dir, F&& work) {
    alarm(60);
    if (chdir(dir.c_str()) != 0) std::_Exit(2);
    int status = 0;
    try {
        work();
    } catch (const Fatal&) {
        status = failure_status;
    }
    if (thread_count() != 1) std::_Exit(threads_left);
    std::_Exit(status);
}

#define EXPECT_FATAL_IN(dir, statement, message)                                            \
    EXPECT_EXIT(run_in(dir, [&] { statement; }), ::testing::ExitedWithCode(failure_status), \
                exactly(message))

// A private copy of assets/; each case breaks one file and puts it back.
struct BadContent : ::testing::Test {
    const TempFolder folder;
    const fs::path& dir = folder.path;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::copy(fs::path(VELD_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    }

    // Runs `check` with `file` replaced by `bytes` (or removed), then restores it.
    template <class F>
    void with_file(const std::string& file, const std::string* bytes, F&& check) {
        const fs::path path = dir / file;
        const std::string original = read_file(path);
        if (bytes)
            write_file(path, *bytes);
        else
            fs::remove(path);
        check();
        write_file(path, original);
    }

    std::string level_text() const { return read_file(dir / "assets/level0.txt"); }
};

std::string load_failure(const std::string& path) {
    return "Failed to load bitmap: \"" + path + "\". Error: \"stbi_load failed\"";
}

TEST_F(BadContent, TheImagesListedAreAllTheGameReads) {
    std::vector<std::string> listed(std::begin(images_in_order), std::end(images_in_order));
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "assets"))
        if (entry.path().extension() == ".png")
            found.push_back(fs::relative(entry.path(), dir).string());
    std::sort(listed.begin(), listed.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, listed);
}

TEST_F(BadContent, EveryImageMissingEmptyOrCorruptStopsTheStartNamingIt) {
    for (const char* image : images_in_order) {
        const std::string real = read_file(dir / image);
        const struct {
            const char* what;
            std::string bytes;
        } breakages[] = {
            {"empty", ""},
            {"cut short", real.substr(0, real.size() / 2)},
            {"not an image", "VELD level art, honest\n"},
        };
        {
            SCOPED_TRACE(std::string(image) + " missing");
            with_file(image, nullptr,
                      [&] { EXPECT_FATAL_IN(dir, create_game(), load_failure(image)); });
        }
        for (const auto& b : breakages) {
            SCOPED_TRACE(std::string(image) + " " + b.what);
            with_file(image, &b.bytes,
                      [&] { EXPECT_FATAL_IN(dir, create_game(), load_failure(image)); });
        }
    }
}

TEST_F(BadContent, TheFirstBrokenFileInTheOrderIsNamed) {
    // Two broken at once: the one read first is reported.
    const std::string empty;
    with_file("assets/backgrounds/2.png", nullptr, [&] {
        with_file("assets/sprites/blue-x.png", &empty, [&] {
            EXPECT_FATAL_IN(dir, create_game(), load_failure("assets/sprites/blue-x.png"));
        });
    });
    with_file("assets/sprites/bag.png", nullptr, [&] {
        with_file("assets/level0.txt", nullptr, [&] {
            EXPECT_FATAL_IN(dir, create_game(),
                            "Could not load level file :(: No such file or directory");
        });
    });
}

TEST_F(BadContent, BadLevelFilesStopTheStartWithTheirMessage) {
    const std::string level = level_text();
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"an empty value", "1,,\n" + level,
         "Could not parse! :(): cannot parse integer from empty string"},
        {"a letter", level + "0,O,\n", "Could not parse! :(O): invalid digit found in string"},
        {"a minus sign", "-3,\n" + level, "Could not parse! :(-3): invalid digit found in string"},
        {"a sign alone", "0,+,\n" + level, "Could not parse! :(+): invalid digit found in string"},
        {"a space", "0, 1,\n" + level, "Could not parse! :( 1): invalid digit found in string"},
        {"too large", "4294967296,\n" + level,
         "Could not parse! :(4294967296): number too large to fit in target type"},
        {"not UTF-8", level + "\xff\n",
         "Could not load level file :(: stream did not contain valid UTF-8"},
        {"a cut-off character", level + "\xC3",
         "Could not load level file :(: stream did not contain valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        with_file("assets/level0.txt", &c.bytes,
                  [&] { EXPECT_FATAL_IN(dir, create_game(), c.message); });
    }
    // A folder where the file should be.
    with_file("assets/level0.txt", nullptr, [&] {
        fs::create_directory(dir / "assets/level0.txt");
        EXPECT_FATAL_IN(dir, create_game(), "Could not load level file :(: Is a directory");
        fs::remove(dir / "assets/level0.txt");
    });
}

// The level text with the cell (column, row) set to `kind`.
std::string with_cell(const std::string& level, std::size_t column, std::size_t row,
                      const std::string& kind) {
    std::istringstream lines(level);
    std::string out, line;
    for (std::size_t r = 0; std::getline(lines, line); ++r) {
        if (r == row) {
            std::size_t start = 0;
            for (std::size_t c = 0; c < column; ++c) start = line.find(',', start) + 1;
            line.replace(start, line.find(',', start) - start, kind);
        }
        out += line + "\n";
    }
    return out;
}

TEST_F(BadContent, AKindBeyondTheTileSetStopsWhenSeenOnly) {
    const std::string level = level_text();
    // In view from the start: the first frame draws it.
    const std::string seen = with_cell(level, 2200 / 8, 2110 / 8 - 3, "21");
    with_file("assets/level0.txt", &seen, [&] {
        EXPECT_FATAL_IN(
            dir,
            {
                Game game = create_game();
                Bitmap frame = new_bitmap(screen_width, screen_height);
                update_frame(game, 1.0f / 60, frame);
            },
            "index out of bounds: the len is 20 but the index is 20");
    });
    // Far out of view: the game plays on.
    const std::string unseen = with_cell(level, 0, 0, "4294967295");
    with_file("assets/level0.txt", &unseen, [&] {
        EXPECT_EXIT(run_in(dir,
                           [&] {
                               Game game = create_game();
                               Bitmap frame = new_bitmap(screen_width, screen_height);
                               for (int i = 0; i < 60; ++i) update_frame(game, 1.0f / 60, frame);
                           }),
                    ::testing::ExitedWithCode(0), "^$");
    });
}

// The thread check above is only worth something if a running output shows.
TEST(BadContentCheck, TheRunningAudioOutputIsAThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int before = thread_count();
    {
        const AudioLink link = start_audio();
        EXPECT_GT(thread_count(), before);
    }
    EXPECT_EQ(thread_count(), before);
}

}  // namespace
