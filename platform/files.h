// File services: the program folder, existence and size, whole-file reads and atomic replacement.
#pragma once

#include <chrono>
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

// A name for a temporary file in the folder of `path`, unique within the process:
// "<name>.~<seed>-<n>.tmp".
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path);
// Whether a file name is one TemporaryPathBeside makes.
bool IsTemporaryFileName(std::string_view name);
// Removes what atomic writes that never finished (the machine stopped, the process was killed)
// left in `folder`: temporary files of our own naming older than `age`, so that a write under
// way in another process (ventrioctl) is left alone. Returns how many were removed.
size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                                 std::chrono::seconds age = std::chrono::seconds(60));

// Renames a file, replacing `to`; removes a file. Errors as WriteFileAtomic's.
std::error_code RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
std::error_code RemoveFile(const std::filesystem::path& path);

// Where the file functions above go. The program and its tools use the disk; a test or a fuzz
// target can put files held in memory in its place, so that every reader of files runs at the
// speed of memory and no run leaves anything behind.
class FileService {
  public:
    virtual ~FileService() = default;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    virtual std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path,
                                                     size_t limit) = 0;
    virtual bool IsReadOnly(const std::filesystem::path& path) = 0;
    virtual std::error_code WriteAtomic(const std::filesystem::path& path,
                                        std::span<const uint8_t> contents) = 0;
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;
};

// Sends every file function of the process to `service` (nullptr: the disk) until the next call;
// returns the service it replaces. Not for the program itself, which has one thread of files.
FileService* UseFileService(FileService* service);
// The service in use; nullptr for the disk.
FileService* ActiveFileService();

}  // namespace ventrio
