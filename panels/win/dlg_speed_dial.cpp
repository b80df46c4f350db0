/*
 * Hosts the pointer speed and double-click speed panels, which differ only in dialog template,
 * record field and trace name. Clicks and painting go through a SpeedDialModel over the shared
 * config record.
 */
#include "panels/win/dlg_speed_dial.h"

#include "resources/resource_ids.h"

namespace ventrio {

CSpeedDialPanel::CSpeedDialPanel(int templateId, SpeedDialField field, const char* traceName,
                                 const PanelServices& services)
    : CSettingsPanel(templateId, "Skins\\MouseAttribute\\BK_MouseAttribute.png", services),
      m_model(services.record, field),
      m_traceName(traceName) {}

void CSpeedDialPanel::OnCreatePanel() {
    // The pointer speed panel passes no trace name, so only the double-click panel traces.
    SetPanelFont(13, m_traceName);
}

void CSpeedDialPanel::Paint(HDC dc, const RECT&) {
    DrawSteps(dc, m_model.PaintSteps());
}

bool CSpeedDialPanel::OnLButtonDown(UINT, POINT point) {
    // A click the dial ignores returns true, which keeps even the default handling from running.
    if (!m_model.Click(point.x, point.y)) {
        return true;  // below the dial: not even the default handling
    }
    Repaint(true);
    return false;
}

// Sets the pointer speed field, with no traces.
CDlgMouseSpeed::CDlgMouseSpeed(const PanelServices& services)
    : CSpeedDialPanel(IDD_MOUSE_SPEED, SpeedDialField::PointerSpeed, nullptr, services) {}

// Sets the double-click field and traces under its own class name.
CDlgDoubleClick::CDlgDoubleClick(const PanelServices& services)
    : CSpeedDialPanel(IDD_DOUBLE_CLICK, SpeedDialField::DoubleClick, "CDlgDoubleClick", services) {}

}  // namespace ventrio
