#include "profiles/profile_operations.h"

#include <algorithm>
#include <array>

#include "platform/files.h"
#include "platform/trace.h"
#include "profiles/apply.h"

namespace ventrio {
namespace {

constexpr int kMaxProfileIndex = 5;

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string FileName(const std::filesystem::path& path) {
    return PathToUtf8(path.filename());
}

bool HasProfileExtension(const std::string& name) {
    return name.find(".bin") != std::string::npos;
}

}  // namespace

std::filesystem::path LabelFileBeside(const std::filesystem::path& profileFile) {
    // Only the name changes: a folder whose name holds ".bin" is still the folder chosen.
    return profileFile.parent_path() /
           PathFromUtf8(ReplaceAll(FileName(profileFile), ".bin", ".ini"));
}

ProfileOperations::ProfileOperations(ConfigState& state, ConfigFiles& files, DeviceLink& link,
                                     SystemPointerSettings& pointerSettings,
                                     ProfileFileDialogs& dialogs, ProfileWindow& window)
    : m_state(state),
      m_files(files),
      m_link(link),
      m_pointerSettings(pointerSettings),
      m_dialogs(dialogs),
      m_window(window) {
    // The main window makes this object before it reads the profile list at start-up: a list
    // write that a crash interrupted is completed first, so that every name opens its own files.
    FinishProfileListWrite(SystemProfileFiles(), m_files.Folder());
}

void ProfileOperations::RestoreFactoryDefaults() {
    ConfigRecord& record = m_state.working;
    const uint8_t bank = record[rec::kBank];
    std::array<uint8_t, rec::kMacroAreaSize> macros;
    std::copy(record.MacroArea().begin(), record.MacroArea().end(), macros.begin());

    m_state.ReloadFlag = 1;
    m_files.LoadConfiguration();
    m_files.ReadLabels();
    // A factory reset keeps the user's macros.
    record[rec::kBank] = bank;
    std::copy(macros.begin(), macros.end(), record.MacroArea().begin());

    // With the mouse present the factory record goes to the mouse and the profile's files at
    // once, exactly as Apply sends it.
    Apply(m_link, m_state, m_files, m_pointerSettings);
    m_state.ReloadFlag = 0;
}

bool ProfileOperations::ImportProfile() {
    const std::optional<std::filesystem::path> chosen =
        m_dialogs.ChooseImportFile(m_state.configFile);
    if (!chosen) {
        return false;
    }
    const std::string name = FileName(*chosen);
    if (!HasProfileExtension(name)) {
        return false;
    }
    // Only the proposal of the next file dialog: saving forms its own path.
    m_state.configFile = m_files.InFolder(name);
    if (!FileExists(*chosen)) {
        Trace("Config file is not exist.\n");
        return false;
    }
    bool replaced = false;
    if (FileSize(*chosen) == kConfigFileSize) {
        const auto bytes = ReadFileBytes(*chosen, kConfigFileSize);
        if (bytes && bytes->size() == kConfigFileSize) {
            m_state.FirstRunFlag = (*bytes)[0];
            std::copy(bytes->begin() + 1, bytes->end(), m_state.working.bytes.begin());
            replaced = true;
        }
    }
    m_state.labelFile = m_files.InFolder(ReplaceAll(name, ".bin", ".ini"));
    m_files.ReadLabels(LabelFileBeside(*chosen));
    return replaced;
}

void ProfileOperations::ExportProfile() {
    const std::optional<std::filesystem::path> chosen =
        m_dialogs.ChooseExportFile(m_state.configFile);
    if (!chosen) {
        return;
    }
    std::filesystem::path file = *chosen;
    const std::string name = FileName(file);
    if (!HasProfileExtension(name)) {
        file = file.parent_path() / PathFromUtf8(name + ".bin");
    }
    m_files.WriteLabels(LabelFileBeside(file));
    m_files.WriteConfigurationFile(file);
    // Unapplied edits leave the working record here; they live on in the exported file.
    m_files.LoadConfiguration();
    m_window.RefreshAllFromRecord();
}

void ProfileOperations::OnProfileRequest(const ProfileRequest& request) {
    switch (request.kind) {
        case ProfileRequest::Kind::Import:
            // Only an import that replaced the record keeps the next switch from loading over
            // it; after a cancelled one the switch must still load the profile chosen.
            if (ImportProfile()) {
                m_importPending = 1;
            }
            m_window.RefreshAllFromRecord();
            break;
        case ProfileRequest::Kind::Export:
            ExportProfile();
            break;
        case ProfileRequest::Kind::Switch:
            SwitchProfile(request.index);
            break;
    }
}

void ProfileOperations::ProfilesMoved(const ProfileSlotMap& newPlaces) {
    const uint8_t current = m_state.ProfileIndex;
    if (current >= newPlaces.size() || !newPlaces[current]) {
        m_recordWithoutProfile = true;
        return;
    }
    const auto place = static_cast<uint8_t>(*newPlaces[current]);
    m_state.ProfileIndex = place;
    // Paths that named the current profile's files follow them; an import's proposal stays.
    if (m_state.configFile == m_files.InFolder(ProfileConfigName(current))) {
        m_state.configFile = m_files.InFolder(ProfileConfigName(place));
    }
    if (m_state.labelFile == m_files.InFolder(ProfileLabelName(current))) {
        m_state.labelFile = m_files.InFolder(ProfileLabelName(place));
    }
}

// The record belongs to the profile at ProfileIndex, which Apply saves it into: a switch to that
// profile keeps the record with its unapplied edits, a switch to another one loads it.
void ProfileOperations::SwitchProfile(int64_t index) {
    // The manager only ever asks for one of its six profiles; anything else only closes it.
    const bool valid = index >= 0 && index <= kMaxProfileIndex;
    if (m_importPending == 1) {
        // The imported record becomes the chosen profile's with the next Apply.
        m_importPending = 0;
        if (valid) {
            m_state.ProfileIndex = static_cast<uint8_t>(index);
            m_recordWithoutProfile = false;
        }
        m_window.CloseProfileManager();
        return;
    }
    if (!valid || (index == m_state.ProfileIndex && !m_recordWithoutProfile)) {
        m_window.CloseProfileManager();
        return;
    }
    const auto profile = static_cast<uint8_t>(index);
    m_lastSwitchedProfile = profile;
    m_state.ProfileIndex = profile;
    m_recordWithoutProfile = false;
    m_state.working[rec::kBank] = profile;
    m_link.SelectBank(m_link.Image()[img::kBank]);
    m_files.LoadProfileByIndex(profile);
    m_files.ReadLabels();
    m_window.RefreshAllFromRecord();
    m_window.CloseProfileManager();
}

}  // namespace ventrio
