/*
 * Builds the seven panels in section order, each with its own copy of the services. The container
 * looks a panel up by its section number, so the order here decides which header opens which
 * panel.
 */
#include "panels/win/settings_panels.h"

#include "panels/win/dlg_angle_snap.h"
#include "panels/win/dlg_dpi_setting.h"
#include "panels/win/dlg_lighting.h"
#include "panels/win/dlg_mouse_wheel_speed.h"
#include "panels/win/dlg_speed_dial.h"
#include "panels/win/dlg_usb_report_rate.h"

namespace ventrio {

SettingsPanels MakeSettingsPanels(const PanelServices& services) {
    return {
        std::make_unique<CDlgDPISetting>(services),
        std::make_unique<CDlgLighting>(services),
        std::make_unique<CDlgUSBReportRate>(services),
        std::make_unique<CDlgMouseSpeed>(services),
        std::make_unique<CDlgDoubleClick>(services),
        std::make_unique<CDlgMouseWheelSpeed>(services),
        std::make_unique<CDlgAngleSnap>(services),
    };
}

}  // namespace ventrio
