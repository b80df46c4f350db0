/*
 * Implements the in-memory file operations over the path-to-bytes map. Reads copy a prefix of the
 * stored bytes, and each change that takes effect raises the write counter that tests inspect.
 */
#include "platform/memory_files.h"

#include <algorithm>
#include <cerrno>

namespace ventrio {

std::optional<std::vector<uint8_t>> MemoryFiles::Read(const std::filesystem::path& path,
                                                      size_t limit) {
    const auto file = m_files.find(path);
    if (file == m_files.end()) {
        return std::nullopt;
    }
    // A limit below the stored size returns only the first limit bytes; for example, a limit of 4
    // on a 10-byte file gives 4 bytes.
    const size_t size = std::min(limit, file->second.size());
    return std::vector<uint8_t>(file->second.begin(), file->second.begin() + size);
}

std::error_code MemoryFiles::WriteAtomic(const std::filesystem::path& path,
                                         std::span<const uint8_t> contents) {
    // IsReadOnly only counts a path that exists, so a read-only mark on a missing path does not
    // block creating it.
    if (IsReadOnly(path)) {
        return std::make_error_code(std::errc::permission_denied);
    }
    ++m_writes;
    Put(path, contents);
    return {};
}

std::error_code MemoryFiles::Rename(const std::filesystem::path& from,
                                    const std::filesystem::path& to) {
    const auto file = m_files.find(from);
    if (file == m_files.end()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    ++m_writes;
    // The bytes are moved out before the erase, which invalidates the iterator; an existing file
    // at the target is overwritten.
    std::vector<uint8_t> bytes = std::move(file->second);
    m_files.erase(file);
    m_files[to] = std::move(bytes);
    return {};
}

std::error_code MemoryFiles::Remove(const std::filesystem::path& path) {
    // As std::filesystem::remove: a file that is not there is no error.
    if (m_files.erase(path) > 0) {
        ++m_writes;
    }
    return {};
}

}  // namespace ventrio
