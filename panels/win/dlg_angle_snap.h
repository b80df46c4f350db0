// The angle snapping panel: two radios, on and off.
#pragma once

#include "panels/angle_snap_model.h"
#include "panels/win/settings_panel.h"

namespace ventrio {

class CDlgAngleSnap : public CSettingsPanel {
  public:
    explicit CDlgAngleSnap(const PanelServices& services);

  protected:
    void OnCreatePanel() override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnLButtonDown(UINT keys, POINT point) override;

  private:
    AngleSnapModel m_model;
};

}  // namespace ventrio
