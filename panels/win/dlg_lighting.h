// The lighting panel: three modes, each a radio with a caption and a level slider with its tick
// captions; only the selected mode's slider can be dragged.
#pragma once

#include <array>

#include "panels/lighting_model.h"
#include "panels/win/settings_panel.h"
#include "skin/win/marker.h"

namespace ventrio {

class CDlgLighting : public CSettingsPanel {
  public:
    explicit CDlgLighting(const PanelServices& services);
    ~CDlgLighting() override;

    // Selects the stored mode again.
    void UpdateFromRecord() override;

  protected:
    void OnCreatePanel() override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void ShowSliders(const LightingSliders& sliders);

    LightingModel m_model;
    std::array<CDMarker, kLightingModeCount> m_markers;
};

}  // namespace ventrio
