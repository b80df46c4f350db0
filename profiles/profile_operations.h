// The operations that replace the working record as a whole and involve the mouse, the file
// dialogs or the profile manager: the factory reset, import and export of a profile, and the
// requests the profile manager sends the main window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "config/config_files.h"
#include "config/config_state.h"
#include "device/device_link.h"
#include "platform/pointer_settings.h"
#include "profiles/profile_files.h"

namespace ventrio {

// What the profile manager asks of the main window: load (import) a profile file, save (export)
// the record to one, or close the manager and switch to the profile at `index`.
struct ProfileRequest {
    enum class Kind { Import, Export, Switch };
    Kind kind = Kind::Switch;
    int64_t index = 0;  // the profile to switch to; the page's selected one with the others
};

// The system's open-file and save-file dialogs, proposing `proposed`; nullopt when the user
// cancels.
class ProfileFileDialogs {
  public:
    virtual ~ProfileFileDialogs() = default;
    virtual std::optional<std::filesystem::path> ChooseImportFile(
        const std::filesystem::path& proposed) = 0;
    virtual std::optional<std::filesystem::path> ChooseExportFile(
        const std::filesystem::path& proposed) = 0;
};

// What the main window does for the profile operations.
class ProfileWindow {
  public:
    virtual ~ProfileWindow() = default;
    // After anything replaced the working record (an import, a switch, an export's reload): the
    // axis markers, every settings panel and the button labels show it.
    virtual void RefreshAllFromRecord() = 0;
    // Destroys and forgets the profile manager page and shows what it covered.
    virtual void CloseProfileManager() = 0;
};

class ProfileOperations {
  public:
    // Completes a profile list write that was interrupted (see profiles/profile_files.h).
    ProfileOperations(ConfigState& state, ConfigFiles& files, DeviceLink& link,
                      SystemPointerSettings& pointerSettings, ProfileFileDialogs& dialogs,
                      ProfileWindow& window);

    // Reloads the factory record, keeping the bank byte and the macro area; with the mouse
    // present also uploads, saves, updates the backup and applies the pointer settings.
    void RestoreFactoryDefaults();
    // Whether the imported file replaced the working record.
    bool ImportProfile();
    void ExportProfile();
    void OnProfileRequest(const ProfileRequest& request);
    // The profile manager wrote its list and the profiles' files followed their names: the
    // current profile and its files are where its settings went. When it was deleted, the record
    // belongs to no profile any more and the next switch request loads one whatever its index.
    void ProfilesMoved(const ProfileSlotMap& newPlaces);

    uint8_t LastSwitchedProfile() const { return m_lastSwitchedProfile; }
    int ImportPending() const { return m_importPending; }

  private:
    void SwitchProfile(int64_t index);

    ConfigState& m_state;
    ConfigFiles& m_files;
    DeviceLink& m_link;
    SystemPointerSettings& m_pointerSettings;
    ProfileFileDialogs& m_dialogs;
    ProfileWindow& m_window;
    uint8_t m_lastSwitchedProfile = 0;
    int m_importPending = 0;
    bool m_recordWithoutProfile = false;
};

// The label file that belongs to a profile file: every ".bin" of its name becomes ".ini".
std::filesystem::path LabelFileBeside(const std::filesystem::path& profileFile);

}  // namespace ventrio
