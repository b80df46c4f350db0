// The DPI stages panel: seven vertical sliders with the DPI they set, an enable toggle under each
// and a swatch of the colour the mouse shows for the stage.
#pragma once

#include <array>

#include "panels/dpi_stages_model.h"
#include "panels/win/settings_panel.h"
#include "skin/win/marker.h"

namespace ventrio {

class CDlgDPISetting : public CSettingsPanel {
  public:
    explicit CDlgDPISetting(const PanelServices& services);
    ~CDlgDPISetting() override;

    // Puts every slider at its stored resolution and repaints.
    void UpdateFromRecord() override;

  protected:
    void OnCreatePanel() override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    HBRUSH SwatchBrush(int stage);

    DpiStagesModel m_model;
    std::array<CDMarkerV, kDpiStageCount> m_markers;
    std::array<HWND, kDpiStageCount> m_swatches{};
    // One brush per swatch, made again when its stage's colour changes.
    std::array<ScopedBrush, kDpiStageCount> m_swatchBrushes;
    std::array<COLORREF, kDpiStageCount> m_swatchColours{};
};

}  // namespace ventrio
