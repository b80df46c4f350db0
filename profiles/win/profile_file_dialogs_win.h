// The system's open-file and save-file dialogs for importing and exporting a profile file.
#pragma once

#include <windows.h>

#include "profiles/profile_operations.h"

namespace ventrio {

class Win32ProfileFileDialogs final : public ProfileFileDialogs {
  public:
    explicit Win32ProfileFileDialogs(HWND owner = nullptr) : m_owner(owner) {}
    void SetOwner(HWND owner) { m_owner = owner; }

    std::optional<std::filesystem::path> ChooseImportFile(
        const std::filesystem::path& proposed) override;
    std::optional<std::filesystem::path> ChooseExportFile(
        const std::filesystem::path& proposed) override;

  private:
    HWND m_owner;
};

}  // namespace ventrio
