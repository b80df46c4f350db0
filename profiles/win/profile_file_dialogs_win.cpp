/*
 * Wraps the system's open-file and save-file dialogs for profile import and export. Both go
 * through Choose, which starts the dialog at the proposed path and returns the chosen path, or
 * nothing when the user cancels.
 */
#include "profiles/win/profile_file_dialogs_win.h"

#include <commdlg.h>

#include <array>
#include <string>

namespace ventrio {
namespace {

// The filter is written with bars; the dialog wants each bar as a NUL.
std::wstring Filter() {
    // After the loop the string holds the description and its pattern, each ended by a NUL, then
    // one more NUL that ends the filter list.
    std::wstring filter = L"Gaming Mouse Profile(*.bin)|*.bin||";
    for (wchar_t& c : filter) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    return filter;
}

std::optional<std::filesystem::path> Choose(HWND owner, const std::filesystem::path& proposed,
                                            bool save) {
    std::array<wchar_t, 1024> file{};
    const std::wstring start = proposed.wstring();
    // At most 1023 characters are copied, so the last element stays zero and the buffer is
    // terminated even for a longer proposal.
    start.copy(file.data(), file.size() - 1);
    const std::wstring filter = Filter();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    // nMaxFile counts characters, so the dialog can write back a path filling the whole
    // 1024-character buffer.
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST;
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    // Cancelling and dialog failure both return nullopt.
    if (!chosen) {
        return std::nullopt;
    }
    return std::filesystem::path(file.data());
}

}  // namespace

std::optional<std::filesystem::path> Win32ProfileFileDialogs::ChooseImportFile(
    const std::filesystem::path& proposed) {
    return Choose(m_owner, proposed, false);
}

std::optional<std::filesystem::path> Win32ProfileFileDialogs::ChooseExportFile(
    const std::filesystem::path& proposed) {
    return Choose(m_owner, proposed, true);
}

}  // namespace ventrio
