// File services: the program folder, existence and size, whole-file reads and atomic replacement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ventrio {

// The folder of the running executable, computed once.
std::filesystem::path ExecutableFolder();

// The program's strings are UTF-8; std::filesystem would read a narrow string in the ANSI code
// page on Windows, so every conversion goes through these two.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);
std::optional<uint64_t> FileSize(const std::filesystem::path& path);

// Reads at most `limit` bytes from the start of the file; nullopt when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadFileBytes(
    const std::filesystem::path& path, size_t limit = std::numeric_limits<size_t>::max());

// A file that exists and must not be replaced: its user marked it read-only (the read-only
// attribute on Windows, no write permission for anyone elsewhere), or this process may not write
// it.
bool IsReadOnlyFile(const std::filesystem::path& path);

// Replaces the file's contents through a temporary file beside it and a rename over it, so that a
// failure at any point leaves either the old contents or the new ones, never a mixture. The file
// keeps its attributes and permissions; a read-only file is left alone and the write fails. The
// error is the system's own code: GetLastError on Windows, errno elsewhere.
std::error_code WriteFileAtomic(const std::filesystem::path& path,
                                std::span<const uint8_t> contents);

// A name for a temporary file in the folder of `path`, unique within the process.
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path);

}  // namespace ventrio
