// The profile manager page: a skinned child page of the main window with the list of up to six
// profile names, New and Delete, a context menu with Delete, Edit, Copy, Load and Save, renaming
// in place, and a close button that writes the list (the profiles' files follow their names) and
// asks the main window to switch to the profile chosen. Its model
// (profiles/profile_manager_model.h) owns the names and decides what each click changes; the page
// mirrors the names in an owner-drawn list box and forwards every click.
//
// Requests to the main window are WM_PROFILE_COMMAND, always posted, because the main window
// destroys the page in answer to the close request: wParam 0 load (import) and 1 save (export)
// with the selected index, 2 close with the index of the profile chosen.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "profiles/profile_files.h"
#include "profiles/profile_manager_model.h"
#include "skin/win/skin_image_cache.h"

namespace ventrio {

struct ConfigPageServices {
    SkinImageCache& images;
    std::string languageCode;
    // The program folder: the list in str.ini and the profiles' files.
    std::filesystem::path folder;
    // The profile the main window's record belongs to, its place in the stored list.
    int loadedProfile = 0;
    // Told where the stored profiles went once a written list is decided, before the close
    // request is posted.
    std::function<void(const ProfileSlotMap&)> profilesMoved;
    ProfileFileSystem* files = nullptr;  // null: the system's
};

class CConfigDialog final : public Dialog {
  public:
    static constexpr int kListId = 130;
    // The page's place in its parent's client area.
    static constexpr POINT kOrigin{0, 32};

    explicit CConfigDialog(ConfigPageServices services);
    ~CConfigDialog() override;

    // Creates the page as a visible child of `parent` at `origin`; false when it cannot be made.
    bool Open(HWND parent, POINT origin = kOrigin);

    HWND List() const { return m_list; }
    const ProfileManagerModel& Model() const { return m_model; }

    bool PreTranslateMessage(MSG& message) override;

  protected:
    bool OnInitDialog() override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    // A quick second click on a button is a click too, not a double-click to ignore.
    bool OnLButtonDoubleClick(UINT keys, POINT point) override {
        return OnLButtonDown(keys, point);
    }
    // The close button lights up under the pointer, as the main window's does.
    bool OnMouseMove(UINT keys, POINT point) override;
    bool OnMouseLeave() override;
    bool OnMeasureItem(MEASUREITEMSTRUCT& item) override;
    bool OnDrawItem(DRAWITEMSTRUCT& item) override;
    void Paint(HDC dc, const RECT& client) override;

  private:
    void ReadList();
    void ShowNames();
    void OnNew();
    void OnDelete();
    void OnCopy();
    void OnEdit();
    void OnListSelection();
    void OpenEditor(int index);
    void OnEditEnded(int index);
    void ShowContextMenu(POINT screen);
    void OnClosePage();
    void SetCloseHovered(bool hovered);

    ConfigPageServices m_services;
    ProfileManagerModel m_model;
    ScopedBitmap m_background;
    ScopedFont m_font;
    ScopedBrush m_listBrush;
    ScopedBrush m_selectedBrush;
    HWND m_list = nullptr;
    bool m_listFileExists = false;
    bool m_closed = false;
    // The list's clicks, counted as they arrive, and the one whose selection was last taken.
    unsigned m_click = 0;
    unsigned m_pickedClick = 0;
};

}  // namespace ventrio
