// The pointer speed and double-click speed panels: a half-ring dial from slow to fast.
#pragma once

#include "panels/speed_dial.h"
#include "panels/win/settings_panel.h"

namespace ventrio {

class CSpeedDialPanel : public CSettingsPanel {
  protected:
    // `traceName` names the panel in its paint traces; none without it.
    CSpeedDialPanel(int templateId, SpeedDialField field, const char* traceName,
                    const PanelServices& services);

    void OnCreatePanel() override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnLButtonDown(UINT keys, POINT point) override;

  private:
    SpeedDialModel m_model;
    const char* m_traceName;
};

// The Windows pointer speed, level 1 to 11.
class CDlgMouseSpeed : public CSpeedDialPanel {
  public:
    explicit CDlgMouseSpeed(const PanelServices& services);
};

// The Windows double-click time, level 1 (900 ms) to 11 (200 ms).
class CDlgDoubleClick : public CSpeedDialPanel {
  public:
    explicit CDlgDoubleClick(const PanelServices& services);
};

}  // namespace ventrio
