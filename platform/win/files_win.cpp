#include <windows.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/win/handles.h"

namespace ventrio {
namespace {

std::error_code SystemError(DWORD code) {
    return std::error_code(static_cast<int>(code), std::system_category());
}

// What the file's user or the system set and a replaced file must keep; the rest (compression,
// encryption, sparse) belongs to the file system and ReplaceFileW takes care of it.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_SYSTEM;

bool WriteAll(HANDLE file, std::span<const uint8_t> contents) {
    while (!contents.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, contents.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        contents = contents.subspan(written);
    }
    return true;
}

// ReplaceFileW keeps the replaced file's security, creation time and short name; its attributes
// are set on the new file beforehand, as not every implementation carries them over.
bool ReplaceKeepingAttributes(const std::filesystem::path& path, const std::filesystem::path& temp,
                              DWORD attributes) {
    const DWORD kept = attributes & kKeptAttributes;
    return SetFileAttributesW(temp.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL) &&
           ReplaceFileW(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                        nullptr, nullptr);
}

}  // namespace

bool IsReadOnlyFile(const std::filesystem::path& path) {
    if (FileService* service = ActiveFileService()) {
        return service->IsReadOnly(path);
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::error_code WriteFileAtomic(const std::filesystem::path& given,
                                std::span<const uint8_t> contents) {
    if (FileService* service = ActiveFileService()) {
        return service->WriteAtomic(given, contents);
    }
    // Wine's ReplaceFileW fails on a relative path (ERROR_DIRECTORY).
    std::error_code unresolved;
    std::filesystem::path path = std::filesystem::absolute(given, unresolved);
    if (unresolved) {
        path = given;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool replacing =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // The user marked the file read-only: it is not ours to replace. Replacing would fail the
    // same way, but only after the temporary file had been written.
    if (replacing && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return SystemError(ERROR_ACCESS_DENIED);
    }
    const std::filesystem::path temp = TemporaryPathBeside(path);
    {
        ScopedFileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            return SystemError(GetLastError());
        }
        if (!WriteAll(file.Get(), contents) || !FlushFileBuffers(file.Get())) {
            const DWORD error = GetLastError();
            file.Reset();
            DeleteFileW(temp.c_str());
            return SystemError(error);
        }
    }
    const bool replaced = replacing
                              ? ReplaceKeepingAttributes(path, temp, attributes)
                              : MoveFileExW(temp.c_str(), path.c_str(),
                                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        const DWORD error = GetLastError();
        SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(temp.c_str());
        return SystemError(error);
    }
    return {};
}

}  // namespace ventrio
