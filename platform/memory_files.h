// Files held in memory in place of the disk (see FileService): for tests and fuzz targets that
// read and write many small files.
#pragma once

#include <map>
#include <set>

#include "platform/files.h"

namespace ventrio {

class MemoryFiles final : public FileService {
  public:
    using Contents = std::map<std::filesystem::path, std::vector<uint8_t>>;

    // Sends the process's file functions here while it lives.
    MemoryFiles() : m_previous(UseFileService(this)) {}
    ~MemoryFiles() override { UseFileService(m_previous); }
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    const Contents& Files() const { return m_files; }
    void Put(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
        m_files[path].assign(bytes.begin(), bytes.end());
    }
    void Clear() {
        m_files.clear();
        m_readOnly.clear();
        m_writes = 0;
    }
    void SetReadOnly(const std::filesystem::path& path) { m_readOnly.insert(path); }
    // How many changes (writes, renames, removals) were made.
    size_t Writes() const { return m_writes; }

    bool Exists(const std::filesystem::path& path) override { return m_files.contains(path); }
    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path,
                                             size_t limit) override;
    bool IsReadOnly(const std::filesystem::path& path) override {
        return m_files.contains(path) && m_readOnly.contains(path);
    }
    std::error_code WriteAtomic(const std::filesystem::path& path,
                                std::span<const uint8_t> contents) override;
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& path) override;

  private:
    FileService* m_previous;
    Contents m_files;
    std::set<std::filesystem::path> m_readOnly;
    size_t m_writes = 0;
};

}  // namespace ventrio
