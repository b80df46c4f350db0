// Loading and saving the configuration and label files of the current profile.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_state.h"

namespace ventrio {

inline constexpr size_t kConfigFileSize = 1 + kConfigRecordSize;

// Rebuilds the record's macro area from the macro store after a profile has been loaded.
using MacroAreaRebuilder =
    std::function<void(ConfigRecord& record, const std::filesystem::path& macroStore)>;

class ConfigFiles {
  public:
    // `folder` is the executable's folder: every data file is named relative to it. Rebuilding
    // the macro area belongs to every load, so the macro store's encoder (which sits above this
    // layer) comes with the files from the start.
    ConfigFiles(ConfigState& state, std::filesystem::path folder, MacroAreaRebuilder rebuilder);

    // Tests and tools that look at the load alone put their own rebuilder in.
    void SetMacroAreaRebuilder(MacroAreaRebuilder rebuilder) { m_rebuilder = std::move(rebuilder); }

    void LoadConfiguration();
    void SaveConfiguration();
    void ReadLabels();
    void ReadLabels(const std::filesystem::path& file);
    void WriteLabels();
    void WriteLabels(const std::filesystem::path& file);
    void LoadProfileByIndex(int index);

    // Writes flag byte 1 and the working record to `file`, replacing it atomically; the caller
    // decides whether the file must exist beforehand. Returns false after tracing the error.
    bool WriteConfigurationFile(const std::filesystem::path& file);

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path InFolder(const std::string& name) const;

  private:
    // Reads the flag byte and up to 1773 record bytes; `missingTrace` is written when the file
    // does not exist.
    void ReadConfigurationFile(const std::filesystem::path& file, const char* missingTrace);
    void FormStorePaths();

    ConfigState& m_state;
    std::filesystem::path m_folder;
    MacroAreaRebuilder m_rebuilder;
};

// The names of the files in the program folder.
std::string ProfileConfigName(int index);  // "config%d.bin"
std::string ProfileLabelName(int index);   // "str%d.ini"
inline constexpr const char* kFactoryConfigName = "config.bin";
inline constexpr const char* kBaseLabelName = "str.ini";
inline constexpr const char* kMacroStoreName = "record.ini";

// The profile list: section "Profile" of the base label file, at most six names.
inline constexpr const char* kProfileListSection = "Profile";
inline constexpr int kMaxProfiles = 6;
// The profile the list's current name selects: the names compare exactly, and of equal names the
// last one wins; nullopt when no name is `current`.
std::optional<int> ProfileNamed(const std::vector<std::string>& names, std::string_view current);

}  // namespace ventrio
