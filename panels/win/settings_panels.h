// The seven panels of the settings container, in the order of its sections: DPI stages,
// lighting, polling rate, pointer speed, double-click speed, scroll speed, angle snapping.
#pragma once

#include <array>
#include <memory>

#include "panels/win/settings_panel.h"

namespace ventrio {

inline constexpr int kSettingsSectionCount = 7;

using SettingsPanels = std::array<std::unique_ptr<CSettingsPanel>, kSettingsSectionCount>;

// Makes the panels (their windows are created by the container).
SettingsPanels MakeSettingsPanels(const PanelServices& services);

}  // namespace ventrio
