#include "macro/win/macro_dialog.h"

#include <utility>

#include "macro/macro_store.h"
#include "platform/win/wide_text.h"

namespace ventrio {
namespace {

constexpr COLORREF kFieldBackground = RGB(40, 40, 40);
constexpr COLORREF kFieldText = RGB(255, 255, 255);
// Posted to itself: the list is destroyed after the notification that closed it has returned.
constexpr UINT kDestroyListMessage = WM_APP + 1;

}  // namespace

CMacroDialog::CMacroDialog(std::filesystem::path macroStore, const Localisation& localisation,
                           SkinImageCache& images)
    : SkinnedAreaDialog(kTemplateId, images, MacroDialogModel::kBackground),
      m_macroStore(std::move(macroStore)),
      m_languageCode(localisation.code),
      m_model(localisation.code, HasBackground()),
      m_fieldBrush(CreateSolidBrush(kFieldBackground)) {}

CMacroDialog::~CMacroDialog() {
    Destroy();
}

bool CMacroDialog::OnInitDialog() {
    // Never drawn on the skin; it names the window for screen readers and tools that list windows.
    SetWindowTextW(Handle(), Widen(m_model.Texts().caption).c_str());
    if (SetUpSurface(MacroDialogModel::kBackgroundFailedCaption, MacroDialogFont(m_languageCode))) {
        m_field = CreateStatic(MacroDialogModel::kMacroField, MacroDialogModel::kMacroFieldId, "",
                               SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX);
    }
    return true;
}

MessageResult CMacroDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX: {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, kFieldText);
            SetBkColor(dc, kFieldBackground);
            return reinterpret_cast<LRESULT>(m_fieldBrush.Get());
        }
        case kDestroyListMessage:
            if (!m_model.ListOpen()) {
                DestroyList();
            }
            return 0;
        default:
            return SkinnedAreaDialog::HandleMessage(message, wParam, lParam);
    }
}

bool CMacroDialog::OnLButtonDown(UINT, POINT point) {
    const MacroDialogModel::ClickOutcome outcome = m_model.Click(point.x, point.y);
    if (outcome.closeList) {
        DestroyList();
    }
    if (outcome.end != DialogEnd::None) {
        EndDialog(outcome.end == DialogEnd::Ok ? IDOK : IDCANCEL);
        return true;
    }
    if (outcome.openList) {
        OpenList();
    }
    if (outcome.repaint) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
    return true;
}

void CMacroDialog::OpenList() {
    DestroyList();
    const std::vector<std::string>& names =
        m_model.ListOpened(MacroStore(m_macroStore).ReadMacroNames());
    const PixelRect& rect = MacroDialogModel::kList;
    m_list = CreateWindowExW(
        0, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
        rect.left, rect.top, rect.Width(), rect.Height(), Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(MacroDialogModel::kListId)), ProgramInstance(),
        nullptr);
    SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    for (const std::string& name : names) {
        SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(name).c_str()));
    }
    // The arrow keys choose too.
    SetFocus(m_list);
}

void CMacroDialog::DestroyList() {
    if (m_list != nullptr) {
        DestroyWindow(std::exchange(m_list, nullptr));
        SetFocus(Handle());
    }
}

bool CMacroDialog::OnCommand(int id, int code, HWND control) {
    if (id == MacroDialogModel::kListId && control == m_list &&
        (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        ListChoice();
        return true;
    }
    return SkinnedAreaDialog::OnCommand(id, code, control);
}

void CMacroDialog::ListChoice() {
    const auto index = static_cast<int>(SendMessageW(m_list, LB_GETCURSEL, 0, 0));
    if (!m_model.Choose(index)) {
        return;
    }
    SetWindowTextW(m_field, Widen(m_model.Result().macroName).c_str());
    // The list is still inside its own notification: it goes from the screen now and is
    // destroyed once that has returned.
    ShowWindow(m_list, SW_HIDE);
    SetFocus(Handle());
    PostMessageW(Handle(), kDestroyListMessage, 0, 0);
}

bool RunMacroAssignDialog(HWND owner, const std::filesystem::path& macroStore,
                          const Localisation& localisation, SkinImageCache& images,
                          MacroAssignResult& result) {
    CMacroDialog dialog(macroStore, localisation, images);
    if (dialog.DoModal(owner) != IDOK) {
        return false;
    }
    result = dialog.Result();
    return true;
}

}  // namespace ventrio
