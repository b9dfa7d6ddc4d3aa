// A fresh folder of a test's own, removed with everything in it at the end.
#pragma once
#include <stdlib.h>  // mkdtemp

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

struct TempFolder {
    std::filesystem::path path;

    explicit TempFolder(
        const std::filesystem::path& under = std::filesystem::temp_directory_path()) {
        std::string name = (under / "veld_XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot make a folder in " + under.string());
        path = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes `bytes` to the file `name` in the folder, replacing what was
    // there, and returns the file's path.
    std::string file(const std::string& name, std::string_view bytes) const {
        const std::string file_path = (path / name).string();
        std::FILE* out = std::fopen(file_path.c_str(), "wb");
        const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (!out || std::fclose(out) != 0 || !written)
            throw std::runtime_error("cannot write " + file_path);
        return file_path;
    }
};
