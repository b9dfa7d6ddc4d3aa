// The committed assets are what their sources make: tools/make_assets run
// into a fresh directory gives the same pixels for every picture and the same
// bytes for the level, and no committed asset lacks a source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "bitmap/bitmap.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every asset file under root/assets, relative to root, sources left out.
std::set<fs::path> asset_files(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "assets")) {
        const fs::path relative = fs::relative(entry.path(), root);
        if (entry.is_regular_file() && *relative.begin() == "assets" &&
            *std::next(relative.begin()) != "src")
            files.insert(relative);
    }
    return files;
}

}  // namespace

TEST(AssetSources, CommittedAssetsMatchTheirSources) {
    const fs::path source = VELD_SOURCE_DIR;
    const TempFolder folder;
    const fs::path& out = folder.path;
    const std::string command =
        std::string(VELD_BINARY_DIR "/make_assets ") + source.string() + " " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::set<fs::path> made = asset_files(out), committed = asset_files(source);
    EXPECT_EQ(made, committed);
    for (const fs::path& file : made) {
        if (!committed.count(file)) continue;
        if (file.extension() == ".png") {
            const Bitmap a = load_bitmap((out / file).string()),
                         b = load_bitmap((source / file).string());
            EXPECT_EQ(a.width, b.width) << file;
            EXPECT_EQ(a.height, b.height) << file;
            EXPECT_TRUE(a.store == b.store) << file << " differs from its source";
        } else {
            EXPECT_TRUE(read_bytes(out / file) == read_bytes(source / file))
                << file << " differs from its source";
        }
    }
}
