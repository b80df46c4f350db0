// The main window's notification-area icon: added while the window is built, removed when no
// mouse is present and when the window goes; the window hides into it and comes back from it;
// its menu holds the one command that ends the program. Also the firmware updater's launch.
#include <cwchar>

#include "app/win/ventrio_dlg.h"
#include "platform/shell.h"
#include "platform/trace.h"
#include "platform/win/private_messages.h"
#include "platform/win/wide_text.h"
#include "skin/win/ex_menu.h"

namespace ventrio {

void CVentrioDlg::AddTrayIcon() {
    // The mouse announces each of its interfaces, so an arrival may ask for the icon again.
    if (m_trayIconShown) {
        return;
    }
    m_trayIcon = NOTIFYICONDATAW{};
    m_trayIcon.cbSize = sizeof(m_trayIcon);
    m_trayIcon.hWnd = Handle();
    m_trayIcon.uID = kTrayIconId;
    m_trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_trayIcon.uCallbackMessage = WM_TRAY_NOTIFY;
    m_trayIcon.hIcon = m_smallIcon.Get();
    const std::wstring tip = Widen(m_localisation.texts.Text(6));
    wcsncpy(m_trayIcon.szTip, tip.c_str(), std::size(m_trayIcon.szTip) - 1);
    m_trayIconShown = Shell_NotifyIconW(NIM_ADD, &m_trayIcon) != FALSE;
}

void CVentrioDlg::RemoveTrayIcon() {
    if (m_trayIcon.hWnd != nullptr) {
        Shell_NotifyIconW(NIM_DELETE, &m_trayIcon);
    }
    m_trayIconShown = false;
}

// A balloon asked for while the icon does not exist shows nothing and is not retried.
void CVentrioDlg::ShowTrayBalloon(const std::string& text, const std::string& title,
                                  UINT timeoutMs) {
    if (!m_trayIconShown) {
        return;
    }
    // The one record of a balloon that a support log or a test can read back.
    TraceF("Balloon \"%s\": %s\n", title.c_str(), text.c_str());
    const std::wstring info = Widen(text);
    const std::wstring infoTitle = Widen(title);
    wcsncpy(m_trayIcon.szInfo, info.c_str(), std::size(m_trayIcon.szInfo) - 1);
    wcsncpy(m_trayIcon.szInfoTitle, infoTitle.c_str(), std::size(m_trayIcon.szInfoTitle) - 1);
    m_trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
    m_trayIcon.dwInfoFlags = NIIF_INFO;
    m_trayIcon.uTimeout = timeoutMs;
    Shell_NotifyIconW(NIM_MODIFY, &m_trayIcon);
}

LRESULT CVentrioDlg::OnTrayCallback(UINT iconId, UINT mouseMessage) {
    if (iconId != kTrayIconId) {
        return 1;
    }
    if (mouseMessage == WM_RBUTTONUP) {
        ShowTrayMenu();
    } else if (mouseMessage == WM_LBUTTONDBLCLK && m_link.DevicePresent() == 1) {
        RestoreFromTray();
    }
    return 0;
}

// Hidden, and with the tool-window style in place of the application-window style, so that the
// taskbar shows no button for it.
void CVentrioDlg::HideToTray() {
    ShowWindow(Handle(), SW_HIDE);
    const LONG_PTR exStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, (exStyle & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
}

// Back in the middle of the screen, as it was after start-up: the list closed, the axis panel
// hidden, every value shown again from the record.
void CVentrioDlg::RestoreFromTray() {
    // A window minimised before it went to the tray would otherwise come back minimised, and
    // nothing would appear.
    if (IsIconic(Handle())) {
        ShowWindow(Handle(), SW_RESTORE);
    }
    // Without its background image the window keeps the size it has, as at start-up.
    if (m_windowSize.cx > 0 && m_windowSize.cy > 0) {
        SetWindowPos(Handle(), nullptr, 0, 0, m_windowSize.cx, m_windowSize.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CenterWindow(Handle());
    ShowLabelsAndSliders();
    SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    const MainWindowChange change = m_model.CollapseListAndHideAxis();
    LayoutControls();
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    Apply(change);
    SetSlidersFromRecord();
    m_container.CollapseAll();
    m_container.UpdateFromRecord();
    const LONG_PTR exStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, (exStyle & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW);
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The updater that belongs to the machine's processor, not to this build of the program.
void CVentrioDlg::LaunchUpdater() {
    const uint16_t architecture = m_shell.NativeArchitecture();
    const bool wide = architecture == kArchitectureX64 || architecture == kArchitectureItanium;
    m_shell.Launch(m_files.Folder() /
                   (wide ? L"Update\\X64\\FwUpdate.exe" : L"Update\\X86\\FwUpdate.exe"));
}

void CVentrioDlg::ShowTrayMenu() {
    SetForegroundWindow(Handle());
    CExMenu menu(m_mainFont.Get());
    if (!menu.CreatePopupMenu() || !menu.AppendItem(IDCANCEL, m_localisation.texts.Text(546))) {
        return;
    }
    menu.SetItemWidth(100);
    menu.Show(Handle());
}

}  // namespace ventrio
