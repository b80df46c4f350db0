/*
 * Gives every settings panel the same life cycle. OnInitDialog loads the background bitmap, sizes
 * the hidden child window to it and makes it the paint surface, then lets the subclass build its
 * parts in OnCreatePanel. SetPanelFont rebuilds the paint surface from that bitmap plus a font, so
 * it belongs in OnCreatePanel or later. DrawSteps draws images from the shared cache and looks up
 * text entries in the interface language's table, both reached through the services each panel
 * holds.
 */
#include "panels/win/settings_panel.h"

#include <string>

#include "platform/win/wide_text.h"
#include "skin/win/display_painter.h"
#include "skin/win/font.h"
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
    // Without SWP_NOMOVE the panel goes to (0, 0) of its parent, and SWP_HIDEWINDOW keeps it
    // hidden until the container opens its section.
    SetWindowPos(Handle(), nullptr, 0, 0, m_size.cx, m_size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetPaintSurface({.base = m_background.Get()});
    OnCreatePanel();
    return false;
}

void CSettingsPanel::UpdateFromRecord() {
    Repaint();
}

void CSettingsPanel::SetPanelFont(int height, const char* traceName) {
    m_font = CreateSkinFont(
        {.face = std::string(FontFace(m_services.localisation.code)), .height = height});
    SetPaintSurface({.base = m_background.Get(), .font = m_font.Get(), .traceName = traceName});
}

void CSettingsPanel::DrawSteps(HDC dc, const DisplayList& steps) {
    PaintDisplayList(dc, m_services.images, steps,
                     [this](int entry) { return m_services.localisation.texts.Text(entry); });
}

void CSettingsPanel::Repaint(bool now) {
    // Before CreatePanel has made the window there is no handle, and repainting does nothing.
    if (Handle() != nullptr) {
        RedrawWindow(Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ALLCHILDREN | (now ? RDW_UPDATENOW : 0));
    }
}

void CSettingsPanel::RepaintArea(const PixelRect& area) {
    if (Handle() != nullptr) {
        const RECT rect = ToRect(area);
        InvalidateRect(Handle(), &rect, FALSE);
    }
}

HWND CSettingsPanel::TopLevelWindow() const {
    // GA_ROOT climbs past the container and its scroll frame to the window that owns modal
    // dialogs.
    return Handle() != nullptr ? GetAncestor(Handle(), GA_ROOT) : nullptr;
}

bool CSettingsPanel::PreTranslateMessage(MSG& message) {
    return IsSwallowedDialogKey(message);
}

}  // namespace ventrio
