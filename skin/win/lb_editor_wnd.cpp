#include "skin/win/lb_editor_wnd.h"

#include <string>

#include "platform/win/private_messages.h"
#include "platform/win/wide_text.h"
#include "skin/win/list_box.h"

namespace ventrio {

bool CLBEditorWnd::Start(HWND list, int index, ListEditMode mode) {
    if (list == nullptr || Of(list) != nullptr) {
        return false;
    }
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (!ListEditSession::CanStart(index, count)) {
        return false;
    }
    auto* editor = new CLBEditorWnd(list, index, mode);
    if (!editor->Open()) {
        delete editor;
        return false;
    }
    return true;
}

CLBEditorWnd* CLBEditorWnd::Of(HWND list) {
    HWND edit = list != nullptr ? GetDlgItem(list, static_cast<int>(kEditorId)) : nullptr;
    return dynamic_cast<CLBEditorWnd*>(FromHandle(edit));
}

bool CLBEditorWnd::Open() {
    const int index = m_session.Index();
    RECT item{};
    if (SendMessageW(m_list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        return false;
    }
    const PixelRect rect = EditorRect({item.left, item.top, item.right, item.bottom});
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_WANTRETURN;
    if (m_session.Mode() == ListEditMode::Delay) {
        style |= ES_NUMBER;
    }
    HWND edit = CreateWindowExW(0, L"EDIT", Widen(ListBoxItemText(m_list, index)).c_str(), style,
                                rect.left, rect.top, rect.Width(), rect.Height(), m_list,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditorId)),
                                ProgramInstance(), nullptr);
    if (edit == nullptr) {
        return false;
    }
    if (!Subclass(edit)) {
        DestroyWindow(edit);
        return false;
    }
    SendMessageW(edit, WM_SETFONT, SendMessageW(m_list, WM_GETFONT, 0, 0), TRUE);
    SetCapture(edit);
    SetFocus(edit);
    // The whole text selected with the caret at its start, so that typing replaces it.
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(GetWindowTextLengthW(edit)), 0);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    return true;
}

void CLBEditorWnd::End(EditorEnd end) {
    if (const auto outcome = m_session.End(end, ControlText(Handle()))) {
        Finish(*outcome);
    }
}

void CLBEditorWnd::OnInput(EditorInput input) {
    if (const auto outcome = m_session.OnInput(input, ControlText(Handle()))) {
        Finish(*outcome);
    }
}

void CLBEditorWnd::Finish(const ListEditSession::Outcome& outcome) {
    HWND edit = Handle();
    if (GetCapture() == edit) {
        ReleaseCapture();
    }
    if (outcome.itemText) {
        const std::wstring text = Widen(*outcome.itemText);
        SendMessageW(m_list, LB_DELETESTRING, outcome.index, 0);
        SendMessageW(m_list, LB_INSERTSTRING, outcome.index,
                     reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(m_list, LB_SETCURSEL, outcome.index, 0);
    }
    // The characters of the key that ended the edit are still queued; they must not reach a
    // window that is about to go.
    MSG pending{};
    while (PeekMessageW(&pending, edit, 0, 0, PM_REMOVE)) {
    }
    PostMessageW(m_list, WM_LEBEDIT_END, kEditorId, outcome.index);
    if (GetFocus() == edit) {
        SetFocus(m_list);
    }
    DestroyWindow(edit);  // PostNcDestroy deletes the object once this handler has returned
}

bool CLBEditorWnd::IsInside(POINT client) const {
    POINT screen = client;
    ClientToScreen(Handle(), &screen);
    RECT window{};
    GetWindowRect(Handle(), &window);
    return PtInRect(&window, screen) != FALSE;
}

MessageResult CLBEditorWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) {
        // Every key, so that no dialog takes Enter, Tab or Escape for itself.
        return Default() | DLGC_WANTALLKEYS;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

bool CLBEditorWnd::OnKeyDown(UINT key, LPARAM) {
    switch (key) {
        case VK_RETURN:
            OnInput(EditorInput::Enter);
            return true;
        case VK_TAB:
            OnInput(EditorInput::Tab);
            return true;
        case VK_ESCAPE:
            OnInput(EditorInput::Escape);
            return true;
        default:
            return false;
    }
}

bool CLBEditorWnd::OnChar(wchar_t character, LPARAM) {
    // The characters of the ending keys would only beep or end up in the text.
    return character == L'\r' || character == L'\n' || character == L'\t' || character == 0x1B;
}

bool CLBEditorWnd::OnLButtonDown(UINT, POINT point) {
    if (IsInside(point)) {
        return false;  // the edit control moves the caret
    }
    OnInput(EditorInput::ClickOutside);
    return true;
}

bool CLBEditorWnd::OnLButtonUp(UINT, POINT) {
    // A click inside lets the edit control take the mouse and release it; the editor takes it
    // back so that the next click outside still reaches it.
    Default();
    if (!m_session.Ended() && GetCapture() != Handle()) {
        SetCapture(Handle());
    }
    return true;
}

bool CLBEditorWnd::OnRButtonDown(UINT, POINT point) {
    if (IsInside(point)) {
        return false;
    }
    OnInput(EditorInput::ClickOutside);
    return true;
}

bool CLBEditorWnd::OnKillFocus(HWND) {
    Default();
    OnInput(EditorInput::FocusLost);
    return true;
}

}  // namespace ventrio
