/*
 * Runs the start-up picture as a modal dialog that closes itself when its timer fires. Meanwhile
 * it drops keys and mouse presses.
 */
#include "skin/win/dlg_splash.h"

#include "skin/win/skin_image.h"

namespace ventrio {

void ShowSplashWindow(HWND owner, UINT showMilliseconds) {
    CDlgSplash splash(showMilliseconds);
    splash.DoModal(owner);
}

bool CDlgSplash::OnInitDialog() {
    m_base = MakeBaseBitmap("Skins\\splash.png");
    // The picture is the whole window; without it the window shows as an empty dialog.
    if (m_base) {
        // Without the picture, no paint surface is set up.
        SetPaintSurface({.base = m_base.Get()});
    }
    // Resized to the fixed picture size before centring, so that centring uses the final size.
    SetWindowPos(Handle(), nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(Handle());
    SetTimer(Handle(), kTimerId, m_showMilliseconds, nullptr);
    return true;
}

bool CDlgSplash::OnTimer(UINT_PTR id) {
    if (id != kTimerId) {
        return false;
    }
    KillTimer(Handle(), kTimerId);
    // Ends with IDCANCEL; ShowSplashWindow does not look at the result.
    EndDialog(IDCANCEL);
    return true;
}

bool CDlgSplash::PreTranslateMessage(MSG& message) {
    switch (message.message) {
        // Returning true drops these presses before the dialog sees them, so neither a key nor a
        // click ends the splash early. Mouse moves and every other message pass through.
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace ventrio
