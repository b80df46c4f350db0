#include "panels/win/settings_panel.h"

#include "skin/win/skin_image.h"

namespace ventrio {

CSettingsPanel::CSettingsPanel(int templateId, const char* background,
                               const PanelServices& services)
    : Dialog(templateId), m_services(services), m_backgroundName(background) {}

bool CSettingsPanel::CreatePanel(HWND parent) {
    return Create(parent);
}

bool CSettingsPanel::OnInitDialog() {
    m_background = MakeBaseBitmap(m_backgroundName);
    m_size = BitmapSize(m_background.Get());
    SetWindowPos(Handle(), nullptr, 0, 0, m_size.cx, m_size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetPaintSurface({.base = m_background.Get()});
    OnCreatePanel();
    return false;
}

void CSettingsPanel::UpdateFromRecord() {
    if (Handle() != nullptr) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

bool CSettingsPanel::PreTranslateMessage(MSG& message) {
    return IsSwallowedDialogKey(message);
}

}  // namespace ventrio
