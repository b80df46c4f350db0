// The angle snapping panel's two radios.
#include <gtest/gtest.h>

#include "panels/angle_snap_model.h"

namespace ventrio {
namespace {

TEST(PanelsAngleSnap, TheRadioUnderTheClickIsStored) {
    struct Case {
        int x, y;
        uint8_t stored;
        bool hit;
        uint8_t after;
    };
    const Case cases[] = {
        {25, 30, 0, true, 1},   {34, 39, 0, true, 1},
        {30, 35, 2, true, 1},  // 2 becomes 1
        {140, 30, 1, true, 0},  {149, 39, 2, true, 0},
        {35, 30, 0, false, 0},  // the right edge is outside
        {40, 32, 0, false, 0},  // the caption is not the radio
        {150, 35, 1, false, 1}, {100, 35, 1, false, 1},
    };
    for (const Case& c : cases) {
        ConfigRecord record;
        record[rec::kAngleSnap] = c.stored;
        EXPECT_EQ(AngleSnapModel(record).Click(c.x, c.y), c.hit) << c.x << "," << c.y;
        ConfigRecord expected;
        expected[rec::kAngleSnap] = c.after;
        EXPECT_EQ(record, expected) << c.x << "," << c.y;
    }
}

TEST(PanelsAngleSnap, PaintMarksOnForAnyNonZeroFlag) {
    for (const uint8_t stored : {0, 1, 2}) {
        ConfigRecord record;
        record[rec::kAngleSnap] = stored;
        const bool on = stored != 0;
        const PanelPaint expected = {
            ImageStep("Skins\\AngleSnap\\BK_AngleSnap.png", 0, 0),
            ImageStep(on ? "Skins\\Disable.png" : "Skins\\Enable.png", 140, 30),
            ImageStep(on ? "Skins\\Enable.png" : "Skins\\Disable.png", 25, 30),
            TextStep(589, {40, 30, 40, 30}, PanelTextPlace::At),
            TextStep(588, {155, 30, 155, 30}, PanelTextPlace::At),
        };
        EXPECT_EQ(AngleSnapModel(record).PaintSteps(), expected) << int(stored);
    }
}

}  // namespace
}  // namespace ventrio
