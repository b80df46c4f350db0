// The system's files for a profile list write, with faults put in to stand for a crash.
#pragma once

#include <climits>
#include <system_error>

#include "profiles/profile_files.h"

namespace ventrio::test {

class FaultyProfileFiles final : public ProfileFileSystem {
  public:
    // From the `crashAt`-th change on (writes, renames and removals, counted from 1) no change
    // happens any more, as when the program stops there; with `renames` false no file can be
    // renamed at all.
    explicit FaultyProfileFiles(int crashAt = INT_MAX, bool renames = true)
        : m_crashAt(crashAt), m_renames(renames) {}

    std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& file) override {
        return SystemProfileFiles().Read(file);
    }
    bool Exists(const std::filesystem::path& file) override {
        return SystemProfileFiles().Exists(file);
    }
    std::error_code Write(const std::filesystem::path& file,
                          std::span<const uint8_t> bytes) override {
        return Crashed() ? Failure() : SystemProfileFiles().Write(file, bytes);
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        return Crashed() || !m_renames ? Failure() : SystemProfileFiles().Rename(from, to);
    }
    std::error_code Remove(const std::filesystem::path& file) override {
        return Crashed() ? Failure() : SystemProfileFiles().Remove(file);
    }
    // How many changes were asked for.
    int Changes() const { return m_changes; }

  private:
    bool Crashed() { return ++m_changes >= m_crashAt; }
    static std::error_code Failure() { return std::make_error_code(std::errc::io_error); }

    int m_crashAt;
    bool m_renames;
    int m_changes = 0;
};

}  // namespace ventrio::test
