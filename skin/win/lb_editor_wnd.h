// The in-place list editor: an edit control laid exactly over one item of a list box. Enter, Tab,
// a click outside it or the loss of the focus accept, Escape cancels; either way it writes the
// result into the item (an accepted edit only), posts WM_LEBEDIT_END (wParam 1, lParam the item's
// index) to the list, whose page sees it in its message filter, and goes away.
#pragma once

#include <windows.h>

#include "platform/win/window.h"
#include "skin/list_editor_rules.h"

namespace ventrio {

class CLBEditorWnd final : public Window {
  public:
    static constexpr UINT kEditorId = 1;

    // Opens an editor over item `index` of `list`. Returns false, leaving nothing behind, when
    // the list has no such item or the edit control cannot be made. The editor owns itself: the
    // caller keeps no pointer and learns of the end from WM_LEBEDIT_END.
    static bool Start(HWND list, int index, ListEditMode mode);

    // The editor of `list` while one is open, else nullptr.
    static CLBEditorWnd* Of(HWND list);

    bool WantsEditingKeys() const override { return true; }

    // Ends the edit as if by the user's input (a page that closes ends its editor first).
    void End(EditorEnd end);

  protected:
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(UINT key, LPARAM flags) override;
    bool OnChar(wchar_t character, LPARAM flags) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    bool OnLButtonUp(UINT keys, POINT point) override;
    bool OnRButtonDown(UINT keys, POINT point) override;
    bool OnKillFocus(HWND newFocus) override;
    // The one object of the program that deletes itself: it is made by Start, belongs to nobody,
    // and goes with its window.
    void PostNcDestroy() override { delete this; }

  private:
    CLBEditorWnd(HWND list, int index, ListEditMode mode) : m_list(list), m_session(mode, index) {}
    ~CLBEditorWnd() override = default;

    bool Open();
    void OnInput(EditorInput input);
    void Finish(const ListEditSession::Outcome& outcome);
    bool IsInside(POINT client) const;

    HWND m_list;
    ListEditSession m_session;
};

}  // namespace ventrio
