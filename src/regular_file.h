// The content is read from plain files only: a FIFO or a device in a file's
// place could block the read for ever.
#pragma once
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

// Why `path` is refused before it is opened: it names something other than a
// regular file. Null for a regular file, and for a path that does not exist or
// cannot be looked at, whose open reports it.
inline const char* not_regular_file(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (error || type == std::filesystem::file_type::regular ||
        type == std::filesystem::file_type::not_found)
        return nullptr;
    return type == std::filesystem::file_type::directory ? std::strerror(EISDIR)
                                                         : "not a regular file";
}
