// The angle snapping panel's two radios.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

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

// Which radio the paint marks (draws with the ticked image): "on", "off", or "" for none or both.
std::string MarkedRadio(const DisplayList& paint) {
    std::string marked;
    for (const DisplayItem& step : paint) {
        if (step.kind != DisplayItem::Kind::Image || !step.image.ends_with("\\Enable.png")) {
            continue;
        }
        const bool on =
            AngleSnapModel::kOnRadio.left == step.x && AngleSnapModel::kOnRadio.top == step.y;
        const bool off =
            AngleSnapModel::kOffRadio.left == step.x && AngleSnapModel::kOffRadio.top == step.y;
        marked = marked.empty() && (on || off) ? (on ? "on" : "off") : "";
    }
    return marked;
}

// Exactly one radio is marked: ON for any non-zero flag (a hand-edited 2 included), and a click
// moves the mark with the stored flag. Each radio has its caption beside it.
TEST(PanelsAngleSnap, OneRadioIsMarkedAndAClickMovesTheMark) {
    for (const auto& [stored, marked] :
         {std::pair<uint8_t, const char*>{0, "off"}, {1, "on"}, {2, "on"}, {255, "on"}}) {
        ConfigRecord record;
        record[rec::kAngleSnap] = stored;
        AngleSnapModel model(record);
        EXPECT_EQ(MarkedRadio(model.PaintSteps()), marked) << int(stored);
        ASSERT_TRUE(model.Click(AngleSnapModel::kOffRadio.left, AngleSnapModel::kOffRadio.top));
        EXPECT_EQ(MarkedRadio(model.PaintSteps()), "off") << int(stored);
        ASSERT_TRUE(model.Click(AngleSnapModel::kOnRadio.left, AngleSnapModel::kOnRadio.top));
        EXPECT_EQ(MarkedRadio(model.PaintSteps()), "on") << int(stored);
    }
    ConfigRecord record;
    const DisplayList paint = AngleSnapModel(record).PaintSteps();
    for (const PixelRect& radio : {AngleSnapModel::kOnRadio, AngleSnapModel::kOffRadio}) {
        const bool captioned =
            std::any_of(paint.begin(), paint.end(), [&](const DisplayItem& step) {
                return step.kind == DisplayItem::Kind::Text && step.rect.left == radio.right + 5 &&
                       step.rect.top == radio.top;
            });
        EXPECT_TRUE(captioned) << radio.left;
    }
}

}  // namespace
}  // namespace ventrio
