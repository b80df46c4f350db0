/*
 * Implements the file functions on top of a process-wide switch. The existence, size, read,
 * read-only, write, rename and remove calls each check g_fileService first and hand the whole
 * operation to it when one is set; otherwise they use std::filesystem and stdio on the disk. The
 * read-only test and the atomic write are built here only outside Windows. Names made by
 * TemporaryPathBeside are recognised again by IsTemporaryFileName, which is how
 * RemoveStaleTemporaryFiles finds what interrupted writes left behind; that cleanup always works
 * on the disk.
 */
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ventrio {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    // _wfopen takes a wide mode string; the modes used here are ASCII, so widening each char is
    // enough.
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return FilePtr(_wfopen(path.c_str(), wideMode.c_str()));
#else
    return FilePtr(std::fopen(path.c_str(), mode));
#endif
}

#ifndef _WIN32
std::error_code LastError(int fallback = EIO) {
    // Some failures leave errno at zero; falling back to EIO means the returned code is never the
    // zero that means success.
    return std::error_code(errno != 0 ? errno : fallback, std::system_category());
}

bool IsReadOnly(const struct stat& status, const std::filesystem::path& path) {
    // Permission bits alone would let root replace a file its user has marked read-only.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}
#endif

FileService* g_fileService = nullptr;

}  // namespace

FileService* ActiveFileService() {
    return g_fileService;
}

FileService* UseFileService(FileService* service) {
    FileService* previous = g_fileService;
    g_fileService = service;
    return previous;
}

#ifndef _WIN32
std::filesystem::path ExecutableFolder() {
    // The static is initialised once, thread-safely; where /proc/self/exe cannot be read, the
    // working directory at the first call is used from then on.
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::current_path() : self.parent_path();
    }();
    return folder;
}
#endif

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    // Copying the bytes into a u8string makes the path take them as UTF-8 whatever the locale's
    // narrow encoding is.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool FileExists(const std::filesystem::path& path) {
    if (g_fileService != nullptr) {
        return g_fileService->Exists(path);
    }
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<uint64_t> FileSize(const std::filesystem::path& path) {
    if (g_fileService != nullptr) {
        // A service has no size query, so the whole file is read and its length taken.
        const auto bytes = g_fileService->Read(path, std::numeric_limits<size_t>::max());
        return bytes ? std::optional<uint64_t>(bytes->size()) : std::nullopt;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, size_t limit) {
    if (g_fileService != nullptr) {
        return g_fileService->Read(path, limit);
    }
    FilePtr file = OpenFile(path, "rb");
    if (!file) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[8192];
    // Never asks for more than the limit leaves: with a limit of 10000 the first read wants 8192
    // bytes and the second 1808.
    while (bytes.size() < limit) {
        const size_t want = std::min(sizeof chunk, limit - bytes.size());
        const size_t got = std::fread(chunk, 1, want, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means end of file or an error; either way the loop ends and the bytes read
        // so far are returned.
        if (got < want) {
            break;
        }
    }
    return bytes;
}

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
    // The counter makes names unique within the process; the random seed makes it unlikely that
    // two processes writing beside the same file pick the same name.
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    std::filesystem::path temp = path;
    // For settings.ini, seed 4021 and the third call, this gives settings.ini.~4021-3.tmp.
    temp += PathFromUtf8(".~" + std::to_string(seed) + "-" + std::to_string(++counter) + ".tmp");
    return temp;
}

bool IsTemporaryFileName(std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (!name.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view stem = name.substr(0, name.size() - kSuffix.size());
    const size_t marker = stem.rfind(".~");
    // A marker at 0 means the name is nothing but the temporary part, with no file name before it.
    if (marker == std::string_view::npos || marker == 0) {
        return false;
    }
    // "<seed>-<n>": two runs of digits around one dash.
    const std::string_view numbers = stem.substr(marker + 2);
    // For cfg.ini.~77-2.tmp the stem is cfg.ini.~77-2 and numbers is 77-2; the dash is at 1 and
    // both sides are digits, so the result is true.
    const size_t dash = numbers.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && digits(numbers.substr(0, dash)) &&
           digits(numbers.substr(dash + 1));
}

size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::chrono::seconds age) {
    size_t removed = 0;
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    // If the folder cannot be opened, error is set and the loop runs zero times, so 0 is returned.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError) ||
            !IsTemporaryFileName(PathToUtf8(entry.path().filename()))) {
            continue;
        }
        const auto written = entry.last_write_time(fileError);
        // The age test spares files another process may still be writing; a file whose time cannot
        // be read is skipped.
        if (fileError || now - written < age) {
            continue;
        }
        if (std::filesystem::remove(entry.path(), fileError) && !fileError) {
            ++removed;
        }
    }
    return removed;
}

std::error_code RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (g_fileService != nullptr) {
        return g_fileService->Rename(from, to);
    }
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
}

std::error_code RemoveFile(const std::filesystem::path& path) {
    if (g_fileService != nullptr) {
        return g_fileService->Remove(path);
    }
    std::error_code error;
    std::filesystem::remove(path, error);
    return error;
}

#ifndef _WIN32
bool IsReadOnlyFile(const std::filesystem::path& path) {
    if (g_fileService != nullptr) {
        return g_fileService->IsReadOnly(path);
    }
    struct stat status {};
    // Only an existing regular file counts as read-only; a missing path or a directory gives
    // false.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && IsReadOnly(status, path);
}

std::error_code WriteFileAtomic(const std::filesystem::path& path,
                                std::span<const uint8_t> contents) {
    if (g_fileService != nullptr) {
        return g_fileService->WriteAtomic(path, contents);
    }
    struct stat target {};
    const bool replacing = stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode);
    // Checked first because the rename below needs write access only to the folder, and would
    // otherwise replace a read-only file.
    if (replacing && IsReadOnly(target, path)) {
        return std::error_code(EACCES, std::system_category());
    }
    const std::filesystem::path temp = TemporaryPathBeside(path);
    {
        // Cleared so that LastError reports this open's own error, not one left from an earlier
        // call.
        errno = 0;
        FilePtr file = OpenFile(temp, "wb");
        if (!file) {
            return LastError();
        }
        // The new file takes the old one's place with its owner and permissions. Only root may
        // give it another owner, and others only a group of their own; what cannot be kept stays
        // the writer's.
        const int fd = fileno(file.get());
        if (replacing) {
            // A failed fchown does not stop the write; the new file then keeps the writer's owner.
            [[maybe_unused]] const int owned = fchown(fd, target.st_uid, target.st_gid);
        }
        const bool written =
            (!replacing || fchmod(fd, target.st_mode & 07777) == 0) &&
            std::fwrite(contents.data(), 1, contents.size(), file.get()) == contents.size() &&
            std::fflush(file.get()) == 0 && fsync(fd) == 0;
        if (!written) {
            // The error is taken before fclose and remove run, since either may change errno.
            const std::error_code error = LastError();
            file.reset();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return error;
        }
    }
    // The temporary file sits in the same folder, so rename replaces path in one step and a reader
    // sees either the old contents or the new.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::error_code error = LastError();
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return error;
    }
    return {};
}
#endif

}  // namespace ventrio
