/*
 * Hosts the DPI stages panel: one slider control and one static swatch per stage, both keyed by
 * control IDs counted from a first ID, over a model of the shared config record. Slider moves
 * arrive as WM_MARKER_POS and go to the model, which names the stage to repaint. A swatch click
 * opens the colour chooser, and each swatch is then painted with a cached brush of its stage's
 * colour.
 */
#include "panels/win/dlg_dpi_setting.h"

#include "platform/win/private_messages.h"
#include "resources/resource_ids.h"
#include "skin/win/skin_image.h"

namespace ventrio {
namespace {

COLORREF ToColorRef(const Rgb& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

}  // namespace

CDlgDPISetting::CDlgDPISetting(const PanelServices& services)
    : CSettingsPanel(IDD_DPI_SETTING, "Skins\\DPISetting\\BK_DPISetting.png", services),
      m_model(services.record) {}

CDlgDPISetting::~CDlgDPISetting() {
    Destroy();
}

void CDlgDPISetting::OnCreatePanel() {
    SetPanelFont(10);
    // The same track and fill images serve every stage's slider.
    const ScopedBitmap track = MakeBaseBitmap("\\skins\\DPISetting\\DPIStage\\0.png");
    const ScopedBitmap fill = MakeBaseBitmap("\\skins\\DPISetting\\DPIStage\\82.png");
    // Stages count from 1, while the arrays and the control IDs count from 0, hence each stage -
    // 1.
    for (int stage = 1; stage <= kDpiStageCount; ++stage) {
        const DpiStageRects rects = DpiStagesModel::Rects(stage);
        CDMarkerV& marker = m_markers[stage - 1];
        marker.CreateMarker(ToRect(rects.marker), Handle(), kDpiMarkerFirstId + stage - 1,
                            kDpiMarkerRange);
        marker.SetImages(kDpiTrackCut.left, kDpiTrackCut.top, kDpiTrackCut.right,
                         kDpiTrackCut.bottom, track.Get(), fill.Get());
        m_swatches[stage - 1] = CreateWindowExW(
            0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER, rects.swatch.left,
            rects.swatch.top, rects.swatch.Width(), rects.swatch.Height(), Handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDpiSwatchFirstId + stage - 1)),
            ProgramInstance(), nullptr);
    }
    // Runs after all sliders exist, because it positions each of them.
    UpdateFromRecord();
}

void CDlgDPISetting::UpdateFromRecord() {
    for (int stage = 1; stage <= kDpiStageCount; ++stage) {
        m_markers[stage - 1].SetPos(m_model.MarkerPosition(stage));
    }
    Repaint();
}

void CDlgDPISetting::Paint(HDC dc, const RECT&) {
    DrawSteps(dc, m_model.PaintSteps());
}

bool CDlgDPISetting::OnLButtonDown(UINT, POINT point) {
    const DpiClick click = m_model.Click(point.x, point.y);
    // A stage of 0 means the click hit no toggle; the same holds for the swatch below.
    if (click.toggledStage != 0) {
        RepaintArea(DpiStagesModel::Rects(click.toggledStage).toggle);
    }
    if (click.swatchStage != 0) {
        // Owned by the top-level window, so the whole program waits for the chooser; a cancelled
        // choice changes nothing.
        const std::optional<COLORREF> chosen = m_services.colours.ChooseColour(TopLevelWindow());
        if (chosen) {
            m_model.SetColour(click.swatchStage,
                              Rgb{GetRValue(*chosen), GetGValue(*chosen), GetBValue(*chosen)});
            // Invalidating the swatch makes it ask for its colour again, which reaches SwatchBrush
            // with the new colour.
            InvalidateRect(m_swatches[click.swatchStage - 1], nullptr, TRUE);
        }
    }
    return false;
}

HBRUSH CDlgDPISetting::SwatchBrush(int stage) {
    const COLORREF colour = ToColorRef(m_model.Colour(stage));
    ScopedBrush& brush = m_swatchBrushes[stage - 1];
    // A brush is made on the first request, and again only when the stage's colour differs from
    // the one its brush was made in.
    if (!brush || m_swatchColours[stage - 1] != colour) {
        brush.Reset(CreateSolidBrush(colour));
        m_swatchColours[stage - 1] = colour;
    }
    return brush.Get();
}

MessageResult CDlgDPISetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MARKER_POS) {
        // The model takes both message values and returns the stage whose slider moved, or 0; only
        // that stage's toggle and value box are repainted.
        const int stage = m_model.MoveMarker(static_cast<int>(lParam), static_cast<int>(wParam));
        if (stage != 0) {
            const DpiStageRects rects = DpiStagesModel::Rects(stage);
            RepaintArea(rects.toggle);
            RepaintArea(rects.valueBox);
        }
        return 0;
    }
    if (message == WM_CTLCOLORSTATIC) {
        // Reverses the swatch IDs: the control kDpiSwatchFirstId + 2 is stage 3. Any other static
        // falls outside the stage range and gets the base handling.
        const int stage = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) - kDpiSwatchFirstId + 1;
        if (stage >= 1 && stage <= kDpiStageCount) {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(SwatchBrush(stage));
        }
    }
    return CSettingsPanel::HandleMessage(message, wParam, lParam);
}

}  // namespace ventrio
