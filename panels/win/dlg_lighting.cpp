/*
 * Hosts the lighting panel: one level slider per mode, counted from 1, over a model of the shared
 * config record. The model decides which mode is selected and returns every slider's enabled state
 * and position, which ShowSliders applies. This happens both when the stored mode is reloaded and
 * when a click picks a mode. Slider moves go straight to the model.
 */
#include "panels/win/dlg_lighting.h"

#include "platform/win/private_messages.h"
#include "resources/resource_ids.h"
#include "skin/win/skin_image.h"

namespace ventrio {

// The panel paints on the pointer panels' plain background and draws its own picture over it.
CDlgLighting::CDlgLighting(const PanelServices& services)
    : CSettingsPanel(IDD_LIGHTING, "Skins\\MouseAttribute\\BK_MouseAttribute.png", services),
      m_model(services.record) {}

CDlgLighting::~CDlgLighting() {
    Destroy();
}

void CDlgLighting::OnCreatePanel() {
    SetPanelFont(11);
    // The same track and fill images serve every mode's slider.
    const ScopedBitmap track = MakeBaseBitmap("\\skins\\StageSlider\\1.png");
    const ScopedBitmap fill = MakeBaseBitmap("\\skins\\StageSlider\\10.png");
    for (int mode = 1; mode <= kLightingModeCount; ++mode) {
        CDMarker& marker = m_markers[mode - 1];
        marker.CreateMarker(ToRect(LightingModel::Row(mode).marker), Handle(),
                            kLightingMarkerFirstId + mode - 1, kLightingLevelRange);
        marker.SetImages(kLightingTrackCut.left, kLightingTrackCut.top, kLightingTrackCut.right,
                         kLightingTrackCut.bottom, track.Get(), fill.Get());
    }
    // Runs after all sliders exist, since it enables and positions them.
    UpdateFromRecord();
}

void CDlgLighting::UpdateFromRecord() {
    ShowSliders(m_model.SelectStoredMode());
    Repaint();
}

void CDlgLighting::ShowSliders(const LightingSliders& sliders) {
    for (int i = 0; i < kLightingModeCount; ++i) {
        // A disabled slider is still moved to its position, so it shows its level without being
        // draggable.
        EnableWindow(m_markers[i].Handle(), sliders.enabled[i] ? TRUE : FALSE);
        m_markers[i].SetPos(sliders.position[i]);
    }
}

void CDlgLighting::Paint(HDC dc, const RECT&) {
    DrawSteps(dc, m_model.PaintSteps());
}

bool CDlgLighting::OnLButtonDown(UINT, POINT point) {
    // Clicks that miss every mode do nothing.
    if (const std::optional<int> mode = LightingModel::ModeAt(point.x, point.y)) {
        ShowSliders(m_model.SelectMode(*mode));
        Repaint();
    }
    return false;
}

MessageResult CDlgLighting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MARKER_POS) {
        // The model takes the slider message's values as they come; nothing is repainted here.
        m_model.SetLevel(static_cast<int>(lParam), static_cast<int>(wParam));
        return 0;
    }
    return CSettingsPanel::HandleMessage(message, wParam, lParam);
}

}  // namespace ventrio
