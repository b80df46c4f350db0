#include "macro/win/macro_program_dialog.h"
#include "skin/win/pixel_rect_win.h"

#include <string>

#include "platform/trace.h"
#include "platform/win/private_messages.h"
#include "platform/win/wide_text.h"
#include "skin/win/display_painter.h"
#include "skin/win/ex_menu.h"
#include "skin/win/font.h"
#include "skin/win/lb_editor_wnd.h"
#include "skin/win/list_box.h"
#include "skin/win/skin_image.h"

namespace ventrio {
namespace {

using Layout = MacroManagerLayout;

constexpr COLORREF kLoopBackground = RGB(34, 24, 21);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDisabledText = RGB(0x8D, 0x91, 0x99);
constexpr int kDialogFontHeight = 12;
constexpr UINT kListItemHeight = 14;

constexpr COLORREF FromRgb(uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

constexpr COLORREF kListBackground = FromRgb(Layout::kListColour);

}  // namespace

CMacroProgramDialog::CMacroProgramDialog(MacroStore& store, Clock& clock,
                                         const Localisation& localisation, SkinImageCache& images)
    : Dialog(kTemplateId),
      m_images(images),
      m_localisation(localisation),
      m_hook(*this, [this](const RecorderKeyEvent& event) { return m_model.OnHookEvent(event); }),
      m_model(store, clock, m_hook, localisation) {}

CMacroProgramDialog::~CMacroProgramDialog() {
    Destroy();
}

bool CMacroProgramDialog::OnInitDialog() {
    m_background = MakeBaseBitmap("Skins\\/MacroManagement/MacroManagement.png");
    // Without its background the dialog keeps the background's size anyway: its painted areas
    // are the only way out of it.
    const SIZE size = m_background ? BitmapSize(m_background.Get())
                                   : SIZE{Layout::kDialog.Width(), Layout::kDialog.Height()};
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(Handle());
    m_font = CreateSkinFont(
        {.face = std::string(FontFace(m_localisation.code)), .height = kDialogFontHeight});
    SetPaintSurface({m_background.Get(), m_font.Get(), nullptr});
    SetWindowTextW(Handle(), Widen(m_model.Text(ManagerText::Title)).c_str());
    if (!m_background) {
        MessageBoxW(Handle(), L"error", L"Macro Manager Dialog Load background image failed!!!",
                    MB_OK);
        return true;
    }
    CreateControls();
    Apply(m_model.Open());
    return false;  // the key list has the focus
}

HWND CMacroProgramDialog::CreateChild(const wchar_t* className, DWORD style, const PixelRect& rect,
                                      int id) {
    HWND child = CreateWindowExW(0, className, nullptr, WS_CHILD | WS_VISIBLE | style, rect.left,
                                 rect.top, rect.Width(), rect.Height(), Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 ProgramInstance(), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
    return child;
}

void CMacroProgramDialog::CreateControls() {
    m_listBrush.Reset(CreateSolidBrush(kListBackground));
    m_loopBrush.Reset(CreateSolidBrush(kLoopBackground));
    constexpr DWORD kListStyle =
        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    m_nameList = CreateChild(L"LISTBOX", kListStyle, Layout::kNameList, Layout::kNameListId);
    // The key list is made here like every other control, not taken from the template.
    m_keyList =
        CreateChild(L"LISTBOX", kListStyle | WS_VSCROLL, Layout::kKeyList, Layout::kKeyListId);
    m_loopField = CreateChild(L"EDIT", ES_NUMBER | ES_CENTER | ES_AUTOHSCROLL, Layout::kLoopField,
                              Layout::kLoopFieldId);
    SendMessageW(m_loopField, EM_LIMITTEXT, 5, 0);

    // The caption starts clear of the record dot. Arial 14 would leave "Start Reco..." of the
    // caption in the 89 pixels of the button; at 11 it fits, and the longer German captions
    // wrap onto a second line.
    const bool chinese = FontFace(m_localisation.code) != "Arial";
    BitmapButtonStyle style;
    style.faceName = std::string(FontFace(m_localisation.code));
    style.fontHeight = chinese ? 12 : 11;
    style.align = CaptionAlign::Left;
    style.indent = 9;
    style.multiLine = true;
    m_recordButton.Create(Handle(), ToRect(Layout::kRecordButton), style);
    m_recordNormal = MakeBaseBitmap("\\skins/MacroManagement/Record-normal.png");
    m_recordOver = MakeBaseBitmap("\\skins/MacroManagement/Record-over.png");
    m_recordButton.SetImages(0, 0, Layout::kRecordButton.Width(), Layout::kRecordButton.Height(),
                             m_recordNormal.Get(), m_recordOver.Get(), m_recordOver.Get(),
                             m_recordNormal.Get());
    SyncRecordButton();
    SetFocus(m_keyList);
}

void CMacroProgramDialog::Apply(const ManagerChange& change) {
    if (!HasControls()) {
        if (change.close != ManagerClose::None) {
            EndDialog(change.close == ManagerClose::Ok ? IDOK : IDCANCEL);
        }
        return;
    }
    if (change.names) {
        SyncListBox(m_nameList, m_model.Names(), m_model.Current());
    }
    if (change.keys) {
        SyncListBox(m_keyList, m_model.Lines(), m_model.KeySelection());
    }
    if (change.loopField) {
        SyncLoopField();
    }
    if (change.recordButton) {
        SyncRecordButton();
    }
    if (change.options || change.names || change.keys) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
    if (change.notice != ManagerNotice::None) {
        ShowNotice(change.notice, change.hookError);
    }
    if (change.editor) {
        HWND list = change.editor->list == ManagerList::Names ? m_nameList : m_keyList;
        CLBEditorWnd::Start(list, change.editor->index, change.editor->mode);
    }
    if (change.close != ManagerClose::None) {
        EndDialog(change.close == ManagerClose::Ok ? IDOK : IDCANCEL);
    }
}

void CMacroProgramDialog::SyncLoopField() {
    const std::wstring text = Widen(m_model.LoopFieldText());
    if (Widen(ControlText(m_loopField)) != text) {
        m_settingLoopField = true;
        SetWindowTextW(m_loopField, text.c_str());
        // A refused entry shows "1" selected, so that the next digit replaces it.
        SendMessageW(m_loopField, EM_SETSEL, 0, -1);
        m_settingLoopField = false;
    }
    EnableWindow(m_loopField, m_model.LoopFieldEnabled());
}

void CMacroProgramDialog::SyncRecordButton() {
    m_recordButton.SetCaption(m_model.RecordButtonCaption());
    m_recordButton.SetChecked(m_model.IsRecording());
}

void CMacroProgramDialog::ShowNotice(ManagerNotice notice, uint32_t hookError) {
    const std::string caption(m_model.Text(ManagerText::LimitCaption));
    std::string text;
    std::string title = caption;
    switch (notice) {
        case ManagerNotice::MacroLimit:
            text = m_model.Text(ManagerText::LimitMessage);
            break;
        case ManagerNotice::NameBlank:
            text = m_localisation.texts.Text(572);
            break;
        case ManagerNotice::NameExists:
            text = m_localisation.texts.Text(573);
            break;
        case ManagerNotice::HookFailed:
            text = "JournalRecordHook Install error code :" + std::to_string(hookError) + "\n";
            title = m_localisation.texts.Text(6);
            break;
        case ManagerNotice::None:
            return;
    }
    MessageBoxW(Handle(), Widen(text).c_str(), Widen(title).c_str(), MB_OK);
}

bool CMacroProgramDialog::PreTranslateMessage(MSG& message) {
    if (message.message == WM_LEBEDIT_END && HasControls() &&
        (message.hwnd == m_nameList || message.hwnd == m_keyList)) {
        TraceF("finish listbox editing,WM_LEBEDIT_END:pMsg->wParam=%d,pMsg->lParam=%d\n",
               static_cast<int>(message.wParam), static_cast<int>(message.lParam));
        OnEditEnded(message.hwnd, message.lParam);
        return false;
    }
    // The Windows keys are kept from the dialog; only their key messages, so that a typed "["
    // (the same number as a character) still reaches the editors.
    if (IsWindowsKeyMessage(message) || IsSwallowedDialogKey(message)) {
        return true;
    }
    if (message.message == WM_RBUTTONDOWN && HasControls() &&
        m_model.KeyMenuOpens(message.hwnd == m_keyList)) {
        Apply(m_model.OpenKeyMenu());
        ShowKeyMenu();
    }
    return false;
}

void CMacroProgramDialog::OnEditEnded(HWND list, LPARAM index) {
    const int item = static_cast<int>(index);
    const ManagerList which = list == m_nameList ? ManagerList::Names : ManagerList::Keys;
    Apply(m_model.EndEdit(which, item, ListBoxItemText(list, item)));
}

void CMacroProgramDialog::ShowKeyMenu() {
    CExMenu menu(m_font.Get());
    if (!menu.CreatePopupMenu()) {
        return;
    }
    for (const KeyMenuItem& item : m_model.KeyMenuItems()) {
        menu.AppendItem(static_cast<UINT_PTR>(item.command), item.text);
    }
    menu.SetItemWidth(Layout::kMenuWidth);
    menu.Show(Handle());
}

MessageResult CMacroProgramDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MACRO_RECORD_KEY:
            Apply(m_model.OnRecordKey());
            return 1;
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (HasControls()) {
                return ListColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
            }
            break;
        default:
            break;
    }
    return Dialog::HandleMessage(message, wParam, lParam);
}

LRESULT CMacroProgramDialog::ListColours(HDC dc, HWND control) {
    SetTextColor(dc, IsWindowEnabled(control) ? kWhite : kDisabledText);
    if (control == m_loopField) {
        SetBkColor(dc, kLoopBackground);
        return reinterpret_cast<LRESULT>(m_loopBrush.Get());
    }
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, kListBackground);
    return reinterpret_cast<LRESULT>(m_listBrush.Get());
}

bool CMacroProgramDialog::OnCommand(int id, int code, HWND control) {
    if (!HasControls()) {
        if (id == IDCANCEL) {
            Apply(m_model.ClickArea(ManagerArea::Cancel));
        }
        return true;
    }
    if (control != nullptr && control == m_recordButton.Handle()) {
        Apply(m_model.ToggleRecording());
        return true;
    }
    if (control == m_nameList) {
        const auto selected = static_cast<int>(SendMessageW(m_nameList, LB_GETCURSEL, 0, 0));
        if (code == LBN_SELCHANGE) {
            Apply(m_model.SelectMacro(selected));
        } else if (code == LBN_DBLCLK) {
            Apply(m_model.DoubleClickName(selected));
        }
        return true;
    }
    if (control == m_keyList) {
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            Apply(m_model.SelectKeyLine(
                static_cast<int>(SendMessageW(m_keyList, LB_GETCURSEL, 0, 0))));
        }
        return true;
    }
    if (control == m_loopField) {
        if (code == EN_CHANGE && !m_settingLoopField) {
            Apply(m_model.LoopFieldChanged(ControlText(m_loopField)));
        }
        return true;
    }
    switch (id) {
        case static_cast<int>(KeyMenuCommand::DeleteLine):
        case static_cast<int>(KeyMenuCommand::InsertLeftButton):
        case static_cast<int>(KeyMenuCommand::InsertMiddleButton):
        case static_cast<int>(KeyMenuCommand::InsertRightButton):
        case static_cast<int>(KeyMenuCommand::InsertDelay):
            Apply(m_model.MenuCommand(static_cast<KeyMenuCommand>(id)));
            return true;
        case IDCANCEL:
            // The system's close (Alt+F4) is the dialog's own Cancel.
            Apply(m_model.ClickArea(ManagerArea::Cancel));
            return true;
        default:
            return true;  // no other command closes the dialog
    }
}

bool CMacroProgramDialog::OnLButtonDown(UINT, POINT point) {
    if (HasControls()) {
        SetFocus(m_keyList);
    }
    if (MovesManager(point.x, point.y)) {
        ReleaseCapture();
        SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return true;
    }
    Apply(m_model.ClickArea(ManagerAreaAt(point.x, point.y)));
    return true;
}

bool CMacroProgramDialog::OnMouseMove(UINT, POINT) {
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    // The record button also posts its moves here, in screen coordinates; where the pointer
    // is, is asked of the system.
    POINT cursor{};
    GetCursorPos(&cursor);
    const bool overBackground = WindowFromPoint(cursor) == Handle();
    ScreenToClient(Handle(), &cursor);
    const ManagerArea area = overBackground ? ManagerAreaAt(cursor.x, cursor.y) : ManagerArea::None;
    if (m_model.SetHover(area)) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
    return false;
}

bool CMacroProgramDialog::OnMouseLeave() {
    m_trackingLeave = false;
    if (m_model.SetHover(ManagerArea::None)) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
    return false;
}

bool CMacroProgramDialog::OnDestroy() {
    // However the window goes, the desktop's keyboard is released with it.
    m_model.Abandon();
    return false;
}

void CMacroProgramDialog::Paint(HDC dc, const RECT&) {
    PaintDisplayList(dc, m_images, m_model.PaintSteps());
}

bool CMacroProgramDialog::OnMeasureItem(MEASUREITEMSTRUCT& item) {
    if (item.CtlType == ODT_LISTBOX) {
        item.itemHeight = kListItemHeight;
        return true;
    }
    return CExMenu::RouteMeasureItem(item);
}

bool CMacroProgramDialog::OnDrawItem(DRAWITEMSTRUCT& item) {
    if (item.CtlType == ODT_LISTBOX) {
        DrawListItem(item);
        return true;
    }
    return CExMenu::RouteDrawItem(item);
}

// The lists draw their items in the skin's colours; the system's selection blue would be the one
// foreign colour of the dialog.
void CMacroProgramDialog::DrawListItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) {
        return;  // an empty list asks only for its focus
    }
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ScopedBrush brush(
        CreateSolidBrush(FromRgb(selected ? Layout::kListSelectedColour : Layout::kListColour)));
    FillRect(dc, &rect, brush.Get());
    const std::wstring text = Widen(ListBoxItemText(item.hwndItem, static_cast<int>(item.itemID)));
    DcStateGuard state(dc);
    SelectObject(dc, m_font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    rect.left += 2;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace ventrio
