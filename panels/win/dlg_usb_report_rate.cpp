/*
 * Hosts the polling rate dial, whose model works on the shared config record. Every left click
 * goes to the model, and the panel then repaints, whatever the click did.
 */
#include "panels/win/dlg_usb_report_rate.h"

#include "resources/resource_ids.h"

namespace ventrio {

CDlgUSBReportRate::CDlgUSBReportRate(const PanelServices& services)
    : CSettingsPanel(IDD_USB_REPORT_RATE, "Skins\\USBReportRate\\BK_USBReportRate.png", services),
      m_model(services.record) {}

void CDlgUSBReportRate::OnCreatePanel() {
    SetPanelFont(13);
}

void CDlgUSBReportRate::Paint(HDC dc, const RECT&) {
    DrawSteps(dc, m_model.PaintSteps());
}

bool CDlgUSBReportRate::OnLButtonDown(UINT, POINT point) {
    m_model.Click(point.x, point.y);
    Repaint(true);
    // Returning false lets the default handling run as well.
    return false;
}

}  // namespace ventrio
