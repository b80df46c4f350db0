#include "assign/win/key_capture_dialog.h"
#include "platform/win/windows_version_win.h"

#include "platform/win/private_messages.h"
#include "platform/win/wide_text.h"

namespace ventrio {
namespace {

// GetKeyNameTextW's buffer, as the names the key table lists are made for.
constexpr int kKeyNameBuffer = 32;

// The program's own caption for a message box: its main window's title.
std::wstring ProgramCaption(HWND dialog) {
    wchar_t title[256] = {};
    GetWindowTextW(GetWindow(dialog, GW_OWNER), title, 256);
    return title;
}

}  // namespace

HHOOK InstallThreadKeyboardHook(HOOKPROC procedure) {
    return SetWindowsHookExW(WH_KEYBOARD, procedure, nullptr, GetCurrentThreadId());
}

CSingleDialog::CSingleDialog(const Localisation& localisation, SkinImageCache& images,
                             std::string preset, KeyboardHookInstaller installHook)
    : SkinnedAreaDialog(kTemplateId, images, KeyCaptureDialogModel::kBackground),
      m_model(localisation.code, std::move(preset)),
      m_languageCode(localisation.code),
      m_installHook(installHook) {}

CSingleDialog::~CSingleDialog() {
    RemoveHook();
    Destroy();
}

bool CSingleDialog::OnInitDialog() {
    // Never drawn on the skin; it names the window for screen readers and tools that list windows.
    SetWindowTextW(Handle(), Widen(m_model.Texts().prompt).c_str());
    if (!SetUpSurface(KeyCaptureDialogModel::kBackgroundFailedCaption,
                      KeyCaptureFont(m_languageCode, ReportedWindowsVersion()))) {
        // The captions still show, so the dialog can be closed; nothing is captured.
        return true;
    }
    m_keyNameBox =
        CreateStatic(KeyCaptureDialogModel::kKeyNameBox, KeyCaptureDialogModel::kKeyNameBoxId,
                     m_model.KeyName(), SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX);
    InstallHook();
    return true;
}

void CSingleDialog::InstallHook() {
    if (!m_hook.Take(m_installHook(&CSingleDialog::KeyboardHook), this)) {
        const std::wstring text = Widen(HookInstallErrorText(GetLastError()));
        const std::wstring caption = ProgramCaption(Handle());
        MessageBoxW(Handle(), text.c_str(), caption.empty() ? nullptr : caption.c_str(), MB_OK);
    }
}

void CSingleDialog::RemoveHook() {
    m_hook.Remove();
}

LRESULT CALLBACK CSingleDialog::KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    CSingleDialog* const dialog = HookOwner<CSingleDialog>::Current();
    if (code != HC_ACTION || dialog == nullptr) {
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    wchar_t name[kKeyNameBuffer] = {};
    GetKeyNameTextW(static_cast<LONG>(lParam), name, kKeyNameBuffer);
    // Sent, not posted: the name lives until the dialog has taken it.
    const std::string captured = Narrow(name);
    SendMessageW(dialog->Handle(), WM_SINGLE_KEY_CAPTURED, 0, reinterpret_cast<LPARAM>(&captured));
    // The key message goes on to the dialog, whose filter decides what it does there.
    return 0;
}

MessageResult CSingleDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SINGLE_KEY_CAPTURED:
            if (lParam == 0) {
                return 1;
            }
            m_model.KeyCaptured(*reinterpret_cast<const std::string*>(lParam));
            SetWindowTextW(m_keyNameBox, Widen(m_model.KeyName()).c_str());
            RedrawWindow(m_keyNameBox, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            return 1;
        case WM_CTLCOLORSTATIC: {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        }
        default:
            return SkinnedAreaDialog::HandleMessage(message, wParam, lParam);
    }
}

bool CSingleDialog::PreTranslateMessage(MSG& message) {
    // The hook has named these keys already; here they neither close the dialog nor reach the
    // system's handling of the Windows keys.
    return IsWindowsKeyMessage(message) || SkinnedAreaDialog::PreTranslateMessage(message);
}

bool CSingleDialog::OnLButtonDown(UINT, POINT point) {
    switch (m_model.Click(point.x, point.y)) {
        case DialogEnd::Ok:
            EndDialog(IDOK);
            return true;
        case DialogEnd::Cancel:
            EndDialog(IDCANCEL);
            return true;
        case DialogEnd::None:
            break;
    }
    // Any other point of the dialog moves it, as its caption would.
    POINT screen = point;
    ClientToScreen(Handle(), &screen);
    ReleaseCapture();
    SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    return true;
}

bool CSingleDialog::OnDestroy() {
    RemoveHook();
    return false;
}

bool RunKeyCaptureDialog(HWND owner, const Localisation& localisation, SkinImageCache& images,
                         KeyCaptureResult& result) {
    CSingleDialog dialog(localisation, images, result.keyName);
    if (dialog.DoModal(owner) != IDOK) {
        return false;
    }
    result.keyName = dialog.KeyName();
    return true;
}

}  // namespace ventrio
