#include "panels/lighting_model.h"

#include <string>

namespace ventrio {
namespace {

bool IsMode(int mode) {
    return mode >= 1 && mode <= kLightingModeCount;
}

struct TickCaptions {
    const char* texts[5];
    int spans[5][2];  // left and right, from the slider's left edge
};

const TickCaptions& Ticks(int mode) {
    static const TickCaptions percent{{"0%", "25%", "50%", "75%", "100%"},
                                      {{0, 30}, {25, 55}, {55, 85}, {85, 115}, {115, 145}}};
    static const TickCaptions respiration{{"4S", "5S", "6S", "7S", "8S"},
                                          {{0, 30}, {30, 60}, {60, 90}, {90, 120}, {120, 150}}};
    static const TickCaptions neon{{"3S", "6S", "9S", "12S", "15S"},
                                   {{0, 30}, {30, 60}, {60, 90}, {90, 120}, {120, 150}}};
    return mode == 1 ? percent : mode == 2 ? respiration : neon;
}

}  // namespace

const LightingRow& LightingModel::Row(int mode) {
    static const LightingRow rows[kLightingModeCount] = {
        {{10, 20, 20, 29}, {100, 20, 228, 28}, 491},
        {{10, 49, 20, 58}, {100, 49, 228, 57}, 492},
        {{10, 78, 20, 87}, {100, 78, 228, 86}, 493},
    };
    return rows[mode - 1];
}

std::optional<int> LightingModel::ModeAt(int x, int y) {
    for (int mode = 1; mode <= kLightingModeCount; ++mode) {
        if (Row(mode).radio.Contains(x, y)) {
            return mode;
        }
    }
    return std::nullopt;
}

LightingSliders LightingModel::SelectMode(int mode) {
    if (IsMode(mode)) {
        m_record[rec::kLightingMode] = static_cast<uint8_t>(mode);
    }
    LightingSliders sliders;
    for (int m = 1; m <= kLightingModeCount; ++m) {
        // Without a selected mode nothing keeps a slider still.
        sliders.enabled[m - 1] = !IsMode(mode) || m == mode;
        sliders.position[m - 1] =
            MarkerSetValue(kLightingLevelRange, m_record[rec::kLightingLevel + m - 1]);
    }
    return sliders;
}

bool LightingModel::SetLevel(int markerId, int value) {
    const int mode = markerId - kLightingMarkerFirstId + 1;
    if (!IsMode(mode)) {
        return false;
    }
    m_record[rec::kLightingLevel + mode - 1] = static_cast<uint8_t>(value & 0xFF);
    return true;
}

DisplayList LightingModel::PaintSteps() const {
    DisplayList steps{DisplayItem::Image("Skins\\Lighting\\BK_Lighting.png", 0, 0)};
    const int selected = m_record[rec::kLightingMode];
    if (IsMode(selected)) {
        for (int mode = 1; mode <= kLightingModeCount; ++mode) {
            const PixelRect& radio = Row(mode).radio;
            steps.push_back(
                DisplayItem::Image(mode == selected ? "Skins/Enable.png" : "Skins/Disable.png",
                                   radio.left, radio.top));
        }
    }
    for (int mode = 1; mode <= kLightingModeCount; ++mode) {
        const LightingRow& row = Row(mode);
        const PixelRect caption{row.radio.right + 5, row.radio.top - 5, row.radio.right + 70,
                                row.radio.bottom + 5};
        steps.push_back(DisplayItem::Entry(row.captionEntry, caption, TextPlace::Left));
    }
    for (int mode = 1; mode <= kLightingModeCount; ++mode) {
        const PixelRect& marker = Row(mode).marker;
        const TickCaptions& ticks = Ticks(mode);
        for (int i = 0; i < 5; ++i) {
            const PixelRect rect{marker.left + ticks.spans[i][0], marker.bottom + 5,
                                 marker.left + ticks.spans[i][1], marker.bottom + 20};
            steps.push_back(DisplayItem::Text(ticks.texts[i], rect, TextPlace::Left));
        }
    }
    return steps;
}

}  // namespace ventrio
