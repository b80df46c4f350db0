/*
 * Runs the profile manager page, a child dialog of the main window. When the dialog initialises,
 * it reads the stored profile list into the model. It mirrors the model's names in an owner-drawn
 * list box. It turns button clicks, list clicks and context-menu commands into calls on the model,
 * each followed by the matching list box update. Renaming runs through an in-place editor, and
 * PreTranslateMessage catches the editor's end message. Closing accepts any open edit, asks the
 * model for a write plan, writes the list when there is one, hides the page and posts a switch
 * request, so the parent acts on it only after this method has returned.
 */
#include "profiles/win/config_dialog.h"
#include "skin/win/pixel_rect_win.h"

#include <string_view>

#include "platform/ini_file.h"
#include "platform/trace.h"
#include "platform/win/private_messages.h"
#include "platform/win/wide_text.h"
#include "platform/win/windows_version_win.h"
#include "profiles/win/profile_request_message.h"
#include "resources/resource_ids.h"
#include "skin/win/display_painter.h"
#include "skin/win/ex_menu.h"
#include "skin/win/font.h"
#include "skin/win/lb_editor_wnd.h"
#include "skin/win/list_box.h"
#include "skin/win/skin_image.h"

namespace ventrio {
namespace {

constexpr std::string_view kBackgroundImage = "Skins\\/Config/Config.png";
constexpr int kMenuItemWidth = 100;

// Maps a context-menu command to the id that OnCommand dispatches on. Save, and any value outside
// the listed cases, falls through to ID_PROFILE_SAVE.
UINT MenuId(ProfileCommand command) {
    switch (command) {
        case ProfileCommand::Delete:
            return ID_PROFILE_DELETE;
        case ProfileCommand::Edit:
            return ID_PROFILE_EDIT;
        case ProfileCommand::Copy:
            return ID_PROFILE_COPY;
        case ProfileCommand::Load:
            return ID_PROFILE_LOAD;
        case ProfileCommand::Save:
            break;
    }
    return ID_PROFILE_SAVE;
}

}  // namespace

// m_model can read m_services.languageCode here only because m_services is declared before m_model
// in the class, so it is initialised first. A null file system is replaced by the system's, so
// ReadList and OnClosePage can dereference m_services.files.
CConfigDialog::CConfigDialog(ConfigPageServices services)
    : Dialog(IDD_PROFILE_MANAGER),
      m_services(std::move(services)),
      m_model(ProfileManagerTextsFor(m_services.languageCode)) {
    if (m_services.files == nullptr) {
        m_services.files = &SystemProfileFiles();
    }
}

CConfigDialog::~CConfigDialog() {
    // Destroy runs in the destructor body, before any member such as the font, the brushes or the
    // bitmap is released.
    Destroy();
}

bool CConfigDialog::Open(HWND parent, POINT origin) {
    if (!Create(parent)) {
        return false;
    }
    // SWP_NOSIZE keeps the size the page already has, which OnInitDialog takes from the background
    // bitmap. Only the position, Z order and visibility are set here.
    SetWindowPos(Handle(), HWND_TOP, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return true;
}

bool CConfigDialog::OnInitDialog() {
    m_background = MakeBaseBitmap(kBackgroundImage);
    // Without the background nothing else is set up: no font, no brushes and no list box. m_list
    // then stays null, which PreTranslateMessage checks for.
    if (!m_background) {
        MessageBoxW(Handle(), L"error", L"Config Dialog Load background image failed!!!", MB_OK);
        return true;
    }
    // The page takes the bitmap's exact pixel size. Its position and Z order are left as they are.
    const SIZE size = BitmapSize(m_background.Get());
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_font = CreateSkinFont({.face = std::string(ProfileManagerFontFace(m_services.languageCode,
                                                                        ReportedWindowsVersion())),
                             .height = ProfileManagerModel::kFontHeight});
    SetPaintSurface({.base = m_background.Get(), .font = m_font.Get()});
    m_listBrush.Reset(CreateSolidBrush(ProfileManagerModel::kListBackground));
    m_selectedBrush.Reset(CreateSolidBrush(ProfileManagerModel::kSelectedBackground));

    const PixelRect& area = ProfileManagerModel::kList;
    // LBS_OWNERDRAWFIXED routes the list's WM_MEASUREITEM and WM_DRAWITEM to this page.
    // LBS_HASSTRINGS keeps the strings so that ListBoxItemText can read them back.
    // LBS_NOINTEGRALHEIGHT keeps the model's exact height instead of rounding to whole rows.
    // Without LBS_SORT each LB_ADDSTRING appends, so list box indexes equal model indexes.
    m_list = CreateWindowExW(0, L"LISTBOX", nullptr,
                             WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                                 LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                             area.left, area.top, area.Width(), area.Height(), Handle(),
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)),
                             ProgramInstance(), nullptr);
    // FALSE skips a redraw, since the list box is still empty at this point.
    SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
    ReadList();
    return false;
}

void CConfigDialog::ReadList() {
    ProfileFileSystem& files = *m_services.files;
    // A list write that a crash interrupted is completed before its list is read.
    FinishProfileListWrite(files, m_services.folder);
    const std::filesystem::path listFile = m_services.folder / kBaseLabelName;
    // Kept for OnClosePage, which writes the list only if the file existed when the page opened.
    m_listFileExists = files.Exists(listFile);
    if (m_listFileExists) {
        const auto bytes = files.Read(listFile);
        // A file that cannot be read is treated as an empty document, so the model still reads a
        // list.
        m_model.Read(ReadProfileList(bytes ? IniDocument::Parse(*bytes) : IniDocument::Empty()));
    }
    ShowNames();
}

void CConfigDialog::ShowNames() {
    // Rebuilds the list box from the model. When the model has no selection, -1 clears the list
    // box's selection.
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < m_model.Count(); ++i) {
        const std::wstring name = Widen(m_model.Name(i));
        SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(m_model.Selected().value_or(-1)), 0);
}

bool CConfigDialog::PreTranslateMessage(MSG& message) {
    if (m_list != nullptr && message.hwnd == m_list) {
        // The editor reports the edited row in lParam. The message is consumed, so the list box
        // never sees it.
        if (message.message == WM_LEBEDIT_END) {
            OnEditEnded(static_cast<int>(message.lParam));
            return true;
        }
        if (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK) {
            // Counted but not consumed, so the list box still selects the row. OnListSelection
            // compares this count with m_pickedClick.
            ++m_click;
        }
        if (message.message == WM_RBUTTONDOWN) {
            // message.pt is in screen coordinates, which is what the menu expects.
            ShowContextMenu(message.pt);
            return true;
        }
    }
    return IsSwallowedDialogKey(message);
}

MessageResult CConfigDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The list box draws its text in the list colour with a transparent background. The returned
    // brush paints the area below the last row.
    if (message == WM_CTLCOLORLISTBOX && reinterpret_cast<HWND>(lParam) == m_list) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, ProfileManagerModel::kListText);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(m_listBrush.Get());
    }
    return Dialog::HandleMessage(message, wParam, lParam);
}

bool CConfigDialog::OnCommand(int id, int code, HWND control) {
    // Every notification from the list box is claimed here, but only a selection change or a
    // double-click acts.
    if (control != nullptr && control == m_list) {
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            OnListSelection();
        }
        return true;
    }
    switch (id) {
        case ID_PROFILE_DELETE:
            OnDelete();
            break;
        case ID_PROFILE_EDIT:
            OnEdit();
            break;
        case ID_PROFILE_COPY:
            OnCopy();
            break;
        case ID_PROFILE_LOAD:
        case ID_PROFILE_SAVE:
            // Load becomes an import and Save an export, both aimed at the model's target. When
            // the model gives no target, nothing is posted.
            if (const auto target = m_model.RequestTarget()) {
                const auto kind = id == ID_PROFILE_LOAD ? ProfileRequest::Kind::Import
                                                        : ProfileRequest::Kind::Export;
                PostProfileRequest(GetParent(Handle()), {kind, *target});
            }
            break;
        default:
            break;  // the page closes only through its close button
    }
    return true;
}

bool CConfigDialog::OnLButtonDown(UINT, POINT point) {
    // ButtonAt hit-tests the client-area point against the model's fixed button areas.
    switch (ProfileManagerModel::ButtonAt(point.x, point.y)) {
        case ProfileManagerModel::Button::Close:
            OnClosePage();
            break;
        case ProfileManagerModel::Button::New:
            OnNew();
            break;
        case ProfileManagerModel::Button::Delete:
            OnDelete();
            break;
        case ProfileManagerModel::Button::None:
            break;
    }
    return true;
}

bool CConfigDialog::OnMouseMove(UINT, POINT point) {
    const bool hovered =
        ProfileManagerModel::ButtonAt(point.x, point.y) == ProfileManagerModel::Button::Close;
    // Mouse tracking is requested only on entering the close button. The single leave notification
    // it arms reaches OnMouseLeave, which clears the hover.
    if (hovered && !m_model.CloseHover()) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
    }
    SetCloseHovered(hovered);
    return true;
}

bool CConfigDialog::OnMouseLeave() {
    SetCloseHovered(false);
    return true;
}

void CConfigDialog::SetCloseHovered(bool hovered) {
    // The model reports whether the hover state changed. Only on a change is the close button's
    // area invalidated, and the background is not erased.
    if (!m_model.SetCloseHover(hovered)) {
        return;
    }
    const RECT rect = ToRect(ProfileManagerModel::kCloseButton);
    InvalidateRect(Handle(), &rect, FALSE);
}

void CConfigDialog::OnNew() {
    // The model appends the new profile at the end. At its limit it reports Full instead, a
    // warning is shown and the list box is left unchanged.
    if (m_model.New() == ProfileManagerModel::NewOutcome::Full) {
        const ProfileManagerTexts& texts = m_model.Texts();
        MessageBoxW(Handle(), Widen(texts.limitMessage).c_str(),
                    Widen(texts.warningCaption).c_str(), MB_OK);
        return;
    }
    // The last model name is the new one. The list box appends it at the same index and selects
    // it.
    const std::wstring name = Widen(m_model.Name(m_model.Count() - 1));
    SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(m_model.Count() - 1), 0);
}

void CConfigDialog::OnDelete() {
    // The index is read before Delete runs, so the row removed from the list box is the one
    // selected when the model deleted.
    const std::optional<int> selected = m_model.Selected();
    if (!selected || !m_model.Delete()) {
        return;
    }
    SendMessageW(m_list, LB_DELETESTRING, static_cast<WPARAM>(*selected), 0);
    // After a delete, no row is selected in the list box.
    SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void CConfigDialog::OnCopy() {
    // The copy goes to the end of the model. The list box appends its name and keeps its current
    // selection.
    if (!m_model.Copy()) {
        return;
    }
    const std::wstring name = Widen(m_model.Name(m_model.Count() - 1));
    SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void CConfigDialog::OnEdit() {
    if (const std::optional<int> selected = m_model.Selected();
        selected && m_model.Pick(selected)) {
        OpenEditor(*selected);
    }
}

void CConfigDialog::OnListSelection() {
    const auto index = static_cast<int>(SendMessageW(m_list, LB_GETCURSEL, 0, 0));
    // LB_ERR means the list box has no selected row.
    if (index == LB_ERR) {
        return;
    }
    // A list box may announce one click twice (as the button goes down and as it comes up);
    // only a new click or a new selection counts, or the first click would start editing.
    if (m_pickedClick == m_click && m_model.Selected() == index) {
        return;
    }
    // Example: a click raises m_click from 4 to 5, and its first notification on row 2 sets
    // m_pickedClick to 5. A second notification for that click on row 2 is then dropped. A click
    // on another row, or a later click, passes.
    m_pickedClick = m_click;
    // Whether a pick starts editing is the model's decision; the page only opens the editor.
    if (m_model.Pick(index)) {
        OpenEditor(index);
    }
}

void CConfigDialog::OpenEditor(int index) {
    // At most one editor runs on the list box. A pick while one is open does nothing.
    if (CLBEditorWnd::Of(m_list) == nullptr) {
        CLBEditorWnd::Start(m_list, index, ListEditMode::Text);
    }
}

void CConfigDialog::OnEditEnded(int index) {
    // An index outside the model's names is ignored.
    if (index < 0 || index >= m_model.Count()) {
        return;
    }
    // The text is read back from the list box row the editor wrote and handed to the model. The
    // row is then selected again.
    m_model.EditEnded(index, ListBoxItemText(m_list, index));
    SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CConfigDialog::ShowContextMenu(POINT screen) {
    CExMenu menu(m_font.Get());
    if (!menu.CreatePopupMenu()) {
        return;
    }
    // If any item cannot be added, no menu is shown. A chosen item comes back through OnCommand
    // with MenuId's id.
    for (const ProfileCommand command : kProfileCommands) {
        if (!menu.AppendItem(MenuId(command), CommandText(m_model.Texts(), command))) {
            return;
        }
    }
    menu.SetItemWidth(kMenuItemWidth);
    menu.Show(Handle(), screen);
}

bool CConfigDialog::OnMeasureItem(MEASUREITEMSTRUCT& item) {
    // Only the list box with kListId gets the model's fixed row height. Other owner-drawn items go
    // to the menu's handler.
    if (item.CtlType == ODT_LISTBOX && item.CtlID == kListId) {
        item.itemHeight = ProfileManagerModel::kItemHeight;
        return true;
    }
    return CExMenu::RouteMeasureItem(item);
}

bool CConfigDialog::OnDrawItem(DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_LISTBOX || item.hwndItem != m_list) {
        // Owner-drawn items that are not from this list box belong to the context menu.
        return CExMenu::RouteDrawItem(item);
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, selected ? m_selectedBrush.Get() : m_listBrush.Get());
    // An itemID of -1 comes with an empty list box, so only the background is filled.
    if (item.itemID == static_cast<UINT>(-1)) {
        return true;
    }
    const std::wstring text = Widen(ListBoxItemText(m_list, static_cast<int>(item.itemID)));
    RECT rect = item.rcItem;
    rect.left += ProfileManagerModel::kItemTextIndent;
    SetTextColor(item.hDC, ProfileManagerModel::kListText);
    SetBkMode(item.hDC, TRANSPARENT);
    // The guard selects the skin font for the draw call. DT_END_ELLIPSIS shortens a name too long
    // for the row.
    const SelectGuard font(item.hDC, m_font.Get());
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    return true;
}

void CConfigDialog::Paint(HDC dc, const RECT&) {
    // Everything except the list box is drawn from the model's paint steps through the shared
    // image cache.
    PaintDisplayList(dc, m_services.images, m_model.PaintSteps());
}

void CConfigDialog::OnClosePage() {
    // A second close is ignored, since the first has already hidden the page and posted a switch.
    if (m_closed) {
        return;
    }
    m_closed = true;
    // An edit still open counts as accepted: its name is written with the others.
    if (CLBEditorWnd* editor = CLBEditorWnd::Of(m_list)) {
        // The selection is read before the editor ends, so OnEditEnded gets the row that was being
        // edited.
        const std::optional<int> edited = m_model.Selected();
        editor->End(EditorEnd::Accept);
        if (edited) {
            OnEditEnded(*edited);
        }
    }
    // Close yields the write plan for the list and the index of the profile to switch to.
    const ProfileManagerModel::Closing closing = m_model.Close(m_services.loadedProfile);
    int chosen = closing.chosen;
    // An unusable stored list (no count, 0, above six) that the user left empty: there is
    // nothing to write, and the main window keeps the profile it holds with its unapplied edits.
    // Written, the empty list would say that the profile was deleted, and the switch would load
    // another profile over the edits.
    const bool nothingToWrite = closing.plan.entries.empty() && closing.plan.storedCount == 0;
    if (nothingToWrite) {
        chosen = m_services.loadedProfile;
    } else if (m_listFileExists) {
        const auto places = WriteProfileList(*m_services.files, m_services.folder, closing.plan,
                                             m_services.languageCode);
        if (places) {
            if (m_services.profilesMoved) {
                // The callback learns where the stored profiles went before the switch request is
                // posted.
                m_services.profilesMoved(*places);
            }
        } else {
            // Nothing changed on disk: the index chosen belongs to a list that was not written.
            Trace("The profile list could not be written.\n");
            chosen = m_services.loadedProfile;
        }
    }
    // The page is hidden first because the parent destroys it in answer to the posted switch.
    ShowWindow(Handle(), SW_HIDE);
    PostProfileRequest(GetParent(Handle()), {ProfileRequest::Kind::Switch, chosen});
}

}  // namespace ventrio
