/*
 * Hosts the angle snapping panel, whose model works on the shared config record; painting and left
 * clicks both go through that model.
 */
#include "panels/win/dlg_angle_snap.h"

#include "resources/resource_ids.h"

namespace ventrio {

CDlgAngleSnap::CDlgAngleSnap(const PanelServices& services)
    : CSettingsPanel(IDD_ANGLE_SNAP, "Skins\\AngleSnap\\BK_AngleSnap.png", services),
      m_model(services.record) {}

void CDlgAngleSnap::OnCreatePanel() {
    SetPanelFont(13);
}

void CDlgAngleSnap::Paint(HDC dc, const RECT&) {
    DrawSteps(dc, m_model.PaintSteps());
}

bool CDlgAngleSnap::OnLButtonDown(UINT, POINT point) {
    // Repaints only when the model's Click returns true; returning false lets the default handling
    // run as well.
    if (m_model.Click(point.x, point.y)) {
        Repaint();
    }
    return false;
}

}  // namespace ventrio
