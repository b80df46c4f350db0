#include "panels/win/settings_panels.h"

#include "resources/resource_ids.h"

namespace ventrio {

// Until a section's panel is built it opens an empty area of its image's size.
SettingsPanels MakeSettingsPanels(const PanelServices& services) {
    const std::pair<int, const char*> sections[kSettingsSectionCount] = {
        {IDD_DPI_SETTING, "skins/DPISetting/BK_DPISetting.png"},
        {IDD_LIGHTING, "skins/Lighting/BK_Lighting.png"},
        {IDD_USB_REPORT_RATE, "skins/USBReportRate/BK_USBReportRate.png"},
        {IDD_MOUSE_SPEED, "skins/MouseAttribute/BK_MouseAttribute.png"},
        {IDD_DOUBLE_CLICK, "skins/MouseAttribute/BK_MouseAttribute.png"},
        {IDD_WHEEL_SPEED, "skins/MouseAttribute/BK_ScrollSpeed.png"},
        {IDD_ANGLE_SNAP, "skins/AngleSnap/BK_AngleSnap.png"},
    };
    SettingsPanels panels;
    for (int i = 0; i < kSettingsSectionCount; ++i) {
        panels[i] =
            std::make_unique<CSettingsPanel>(sections[i].first, sections[i].second, services);
    }
    return panels;
}

}  // namespace ventrio
