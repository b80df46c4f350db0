#include "panels/dpi_stages_model.h"

#include <string>

namespace ventrio {

DpiStageRects DpiStagesModel::Rects(int stage) {
    const int d = 30 * (stage - 1);
    return {
        .marker = {25 + d, 3, 32 + d, 173},
        .valueBox = {20 + d, 182, 45 + d, 193},
        .toggle = {25 + d, 202, 35 + d, 211},
        .swatch = {25 + d, 215, 35 + d, 225},
    };
}

int DpiStagesModel::StageOfMarker(int markerId) {
    const int stage = markerId - kDpiMarkerFirstId + 1;
    return stage >= 1 && stage <= kDpiStageCount ? stage : 0;
}

int DpiStagesModel::MarkerPosition(int stage) const {
    const int stored = m_record[rec::StageResolution(stage)];
    return MarkerSetValue(kDpiMarkerRange, stored);
}

bool DpiStagesModel::Enabled(int stage) const {
    return m_record[rec::StageEnabled(stage)] != 0;
}

Rgb DpiStagesModel::Colour(int stage) const {
    const size_t at = rec::StageColour(stage);
    return {m_record[at], m_record[at + 1], m_record[at + 2]};
}

std::string DpiStagesModel::DpiText(int stage) const {
    return std::to_string(m_record[rec::StageResolution(stage)] * 50);
}

int DpiStagesModel::MoveMarker(int markerId, int value) {
    const int stage = StageOfMarker(markerId);
    if (stage == 0) {
        return 0;
    }
    m_record[rec::StageResolution(stage)] = static_cast<uint8_t>(value & 0xFF);
    // Moving a stage's slider puts the stage in the cycle; a flag the panel never writes stays.
    uint8_t& enabled = m_record[rec::StageEnabled(stage)];
    if (enabled == 0) {
        enabled = 1;
    }
    return stage;
}

DpiClick DpiStagesModel::Click(int x, int y) {
    DpiClick click;
    for (int stage = 1; stage <= kDpiStageCount; ++stage) {
        if (Rects(stage).toggle.Contains(x, y)) {
            uint8_t& enabled = m_record[rec::StageEnabled(stage)];
            enabled = enabled == 0 ? 1 : 0;
            click.toggledStage = stage;
        }
    }
    for (int stage = 1; stage <= kDpiStageCount; ++stage) {
        if (Rects(stage).swatch.Contains(x, y) && m_record[rec::StageEnabled(stage)] == 1) {
            click.swatchStage = stage;
        }
    }
    return click;
}

void DpiStagesModel::SetColour(int stage, Rgb colour) {
    const size_t at = rec::StageColour(stage);
    m_record[at] = colour.red;
    m_record[at + 1] = colour.green;
    m_record[at + 2] = colour.blue;
}

DisplayList DpiStagesModel::PaintSteps() const {
    DisplayList steps;
    for (int stage = 1; stage <= kDpiStageCount; ++stage) {
        const DpiStageRects rects = Rects(stage);
        steps.push_back(DisplayItem::Image("Skins\\DPISetting\\BK-DPIValue.png",
                                           rects.valueBox.left, rects.valueBox.top));
        steps.push_back(DisplayItem::Text(DpiText(stage), rects.valueBox, TextPlace::Centre));
        steps.push_back(
            DisplayItem::Image(Enabled(stage) ? "Skins\\Enable.png" : "Skins\\Disable.png",
                               rects.toggle.left, rects.toggle.top));
    }
    return steps;
}

}  // namespace ventrio
