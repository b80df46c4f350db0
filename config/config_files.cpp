/*
 * Ties the profile files in the program folder to the shared ConfigState. LoadConfiguration picks
 * the profile from the list in the base label file, or uses the factory files during a reset. It
 * then reads that profile's configuration file into the working record and runs the macro-area
 * rebuilder. Labels live in the INI section named by labelSection and are read and written
 * separately, using the labelFile path the last load or save set, so ReadLabels belongs after a
 * load. Saving writes flag byte 1 plus the record, and only over a profile file that already
 * exists.
 */
#include "config/config_files.h"

#include <vector>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/trace.h"

namespace ventrio {
namespace {

constexpr const char* kMissingTrace = "Config file is not exist.\n";

// Numbering differs by use: the profile list reads Item0 to Item(count-1), while label files use
// Item1 to Item(kButtonCount).
std::string ItemKey(int number) {
    return "Item" + std::to_string(number);
}

}  // namespace

std::string ProfileConfigName(int index) {
    return "config" + std::to_string(index) + ".bin";
}
std::string ProfileLabelName(int index) {
    return "str" + std::to_string(index) + ".ini";
}

ConfigFiles::ConfigFiles(ConfigState& state, std::filesystem::path folder,
                         MacroAreaRebuilder rebuilder)
    : m_state(state), m_folder(std::move(folder)), m_rebuilder(std::move(rebuilder)) {}

std::filesystem::path ConfigFiles::InFolder(const std::string& name) const {
    return m_folder / PathFromUtf8(name);
}

void ConfigFiles::FormStorePaths() {
    m_state.macroStore = InFolder(kMacroStoreName);
    m_state.profileList = InFolder(kBaseLabelName);
}

std::optional<int> ProfileNamed(const std::vector<std::string>& names, std::string_view current) {
    // Scans from the end so that, of equal names, the highest index wins: {"A","B","A"} with
    // current "A" gives 2.
    for (size_t i = names.size(); i-- > 0;) {
        if (names[i] == current) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void ConfigFiles::LoadConfiguration() {
    FormStorePaths();
    // A reset loads config.bin and takes labels from str.ini without consulting the profile list.
    if (m_state.ReloadFlag == 1) {
        m_state.configFile = InFolder(kFactoryConfigName);
        m_state.labelFile = InFolder(kBaseLabelName);
    } else {
        const IniFile profiles(m_state.profileList);
        const std::string current = profiles.GetString(kProfileListSection, "CurProfileName");
        const long count = DecimalToLong(profiles.GetString(kProfileListSection, "ItemCount"));
        // A count outside 1 to 6 means the list is unusable: keep everything as it is.
        if (count < 1 || count > kMaxProfiles) {
            // The macro rebuilder does not run on this path either.
            return;
        }
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(profiles.GetString(kProfileListSection, ItemKey(i)));
        }
        // When the current name is not in the list, ProfileIndex keeps its earlier value and that
        // profile's files are used. A match at index 2 gives config2.bin and str2.ini.
        if (const std::optional<int> named = ProfileNamed(names, current)) {
            m_state.ProfileIndex = static_cast<uint8_t>(*named);
        }
        m_state.configFile = InFolder(ProfileConfigName(m_state.ProfileIndex));
        m_state.labelFile = InFolder(ProfileLabelName(m_state.ProfileIndex));
    }
    // The rebuilder runs even when the file was missing or unreadable, working on whatever the
    // record already held.
    ReadConfigurationFile(m_state.configFile, kMissingTrace);
    if (m_rebuilder) {
        m_rebuilder(m_state.working, m_state.macroStore);
    }
}

void ConfigFiles::ReadConfigurationFile(const std::filesystem::path& file,
                                        const char* missingTrace) {
    if (!FileExists(file)) {
        Trace(missingTrace);
        return;
    }
    const auto bytes = ReadFileBytes(file, kConfigFileSize);
    if (!bytes) {
        return;  // exists but cannot be opened: nothing changes
    }
    size_t recordBytes = 0;
    if (!bytes->empty()) {
        // Byte 0 is the flag, and the rest overwrites the record from its start. A file of 11
        // bytes replaces the first 10 record bytes and leaves the others as they were. An empty
        // file changes nothing and traces a read size of 0.
        m_state.FirstRunFlag = (*bytes)[0];
        recordBytes = bytes->size() - 1;
        std::copy(bytes->begin() + 1, bytes->end(), m_state.working.bytes.begin());
    }
    TraceF("Program First Run Flag:%d\nRead Size is: %d", m_state.FirstRunFlag,
           static_cast<int>(recordBytes));
}

bool ConfigFiles::WriteConfigurationFile(const std::filesystem::path& file) {
    std::vector<uint8_t> contents;
    contents.reserve(kConfigFileSize);
    // The flag is always written as 1, whatever FirstRunFlag holds.
    contents.push_back(1);
    contents.insert(contents.end(), m_state.working.bytes.begin(), m_state.working.bytes.end());
    if (const std::error_code error = WriteFileAtomic(file, contents)) {
        TraceF("Error Code is: %d \n", error.value());
        return false;
    }
    TraceF("Data num:%d BYTE -%d BYTE\n Struct size:%d BYTE", 1,
           static_cast<int>(kConfigRecordSize), static_cast<int>(kConfigRecordSize));
    return true;
}

void ConfigFiles::SaveConfiguration() {
    // Both paths are reset to the current profile even when the save stops below.
    m_state.configFile = InFolder(ProfileConfigName(m_state.ProfileIndex));
    m_state.labelFile = InFolder(ProfileLabelName(m_state.ProfileIndex));
    // The six profile files are installed with the program; a missing one is never created.
    if (!FileExists(m_state.configFile)) {
        Trace(kMissingTrace);
        return;
    }
    WriteConfigurationFile(m_state.configFile);
}

void ConfigFiles::ReadLabels() {
    // With no label file chosen, every label becomes empty instead of keeping its old text.
    if (m_state.labelFile.empty()) {
        m_state.labels.fill(std::string());
        return;
    }
    ReadLabels(m_state.labelFile);
}

void ConfigFiles::ReadLabels(const std::filesystem::path& file) {
    const IniFile labels(file);
    for (size_t i = 0; i < kButtonCount; ++i) {
        m_state.labels[i] =
            labels.GetString(m_state.labelSection, ItemKey(static_cast<int>(i) + 1));
    }
}

void ConfigFiles::WriteLabels() {
    // Without a chosen label file, nothing is written.
    if (!m_state.labelFile.empty()) {
        WriteLabels(m_state.labelFile);
    }
}

void ConfigFiles::WriteLabels(const std::filesystem::path& file) {
    IniFile(file).Edit([this](IniDocument& doc) {
        for (size_t i = 0; i < kButtonCount; ++i) {
            doc.Write(m_state.labelSection, ItemKey(static_cast<int>(i) + 1), m_state.labels[i]);
        }
        return true;
    });
}

// Unlike LoadConfiguration, this leaves ProfileIndex alone and runs no macro rebuilder. Its
// missing-file trace also has no trailing newline.
void ConfigFiles::LoadProfileByIndex(int index) {
    FormStorePaths();
    m_state.configFile = InFolder(ProfileConfigName(index));
    m_state.labelFile = InFolder(ProfileLabelName(index));
    ReadConfigurationFile(m_state.configFile, "Config file is not exist.");
}

}  // namespace ventrio
