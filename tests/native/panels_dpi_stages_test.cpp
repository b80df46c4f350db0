// The DPI stages panel's rules: where each stage's controls sit, what a marker, a toggle and a
// swatch click change, and what the panel paints.
#include <gtest/gtest.h>

#include "panels/dpi_stages_model.h"

namespace ventrio {
namespace {

// Stages are numbered from 1, and each stage's rects are the first stage's moved 30 pixels right
// per stage: stage 7's marker starts at 25 + 6 * 30 = 205.
TEST(PanelsDpiStages, StagesSitThirtyPixelsApart) {
    const DpiStageRects first = DpiStagesModel::Rects(1);
    EXPECT_EQ(first.marker, (PixelRect{25, 3, 32, 173}));
    EXPECT_EQ(first.valueBox, (PixelRect{20, 182, 45, 193}));
    EXPECT_EQ(first.toggle, (PixelRect{25, 202, 35, 211}));
    EXPECT_EQ(first.swatch, (PixelRect{25, 215, 35, 225}));
    const DpiStageRects last = DpiStagesModel::Rects(7);
    EXPECT_EQ(last.marker, (PixelRect{205, 3, 212, 173}));
    EXPECT_EQ(last.swatch, (PixelRect{205, 215, 215, 225}));
}

// Marker ids 2027..2033 are stages 1..7, and MoveMarker returns the stage or 0. It stores only the
// value's low byte (0x1D8 becomes 0xD8). It sets the enabled flag to 1 only when it was 0, so a
// flag of 2 is kept.
TEST(PanelsDpiStages, AMarkerLetGoStoresItsLowByteAndEnablesTheStage) {
    struct Case {
        int markerId;
        int value;
        uint8_t enabledBefore;
        int stage;  // 0: the message is not for a stage
        uint8_t resolution;
        uint8_t enabledAfter;
    };
    const Case cases[] = {
        {2027, 216, 0, 1, 216, 1},     // a disabled stage joins the cycle
        {2033, 1, 1, 7, 1, 1},         // the last stage, the lowest value
        {2030, 0x1D8, 0, 4, 0xD8, 1},  // only the low byte is kept
        {2028, 100, 2, 2, 100, 2},     // a flag the panel never writes stays
        {2026, 50, 0, 0, 0, 0},        // ids around the stages' are ignored
        {2034, 50, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ConfigRecord record;
        // A row for no stage still seeds stage 1's flag, so the unchanged-record check is made
        // against a record that is not all zero.
        const int target = c.stage != 0 ? c.stage : 1;
        record[rec::StageEnabled(target)] = c.enabledBefore;
        const ConfigRecord before = record;
        DpiStagesModel model(record);
        EXPECT_EQ(model.MoveMarker(c.markerId, c.value), c.stage) << c.markerId;
        if (c.stage == 0) {
            EXPECT_EQ(record, before) << c.markerId;
            continue;
        }
        EXPECT_EQ(record[rec::StageResolution(c.stage)], c.resolution) << c.markerId;
        EXPECT_EQ(record[rec::StageEnabled(c.stage)], c.enabledAfter) << c.markerId;
    }
}

// MarkerPosition shows stored values 1..216 as they are and any other value at 1, and it only
// reads the record.
TEST(PanelsDpiStages, MarkerRestsAtTheStoredValueOrAtTheBottom) {
    const std::pair<uint8_t, int> cases[] = {{1, 1}, {216, 216}, {100, 100},
                                             {0, 1}, {217, 1},   {255, 1}};
    for (const auto& [stored, position] : cases) {
        ConfigRecord record;
        record[rec::StageResolution(3)] = stored;
        const ConfigRecord before = record;
        EXPECT_EQ(DpiStagesModel(record).MarkerPosition(3), position) << int(stored);
        EXPECT_EQ(record, before) << "showing a stage changed the record";
    }
}

// A toggle click reports the stage and flips the flag: any nonzero value becomes 0 and 0 becomes
// 1, so 2 or 255 go to 0 and then 1. The second click at right - 1, bottom - 1 shows the rect's
// last pixel is still inside.
TEST(PanelsDpiStages, ToggleFlipsTheFlagAndAFlagOfTwoBecomesZero) {
    struct Case {
        uint8_t before;
        uint8_t afterOne;
        uint8_t afterTwo;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 1}, {255, 0, 1}};
    const PixelRect toggle = DpiStagesModel::Rects(5).toggle;
    for (const Case& c : cases) {
        ConfigRecord record;
        record[rec::StageEnabled(5)] = c.before;
        DpiStagesModel model(record);
        EXPECT_EQ(model.Click(toggle.left, toggle.top), (DpiClick{.toggledStage = 5}));
        EXPECT_EQ(record[rec::StageEnabled(5)], c.afterOne) << int(c.before);
        model.Click(toggle.right - 1, toggle.bottom - 1);
        EXPECT_EQ(record[rec::StageEnabled(5)], c.afterTwo) << int(c.before);
    }
}

// Every byte is set to 1 so each stage is enabled and any write would show up. The misses include
// the rect's right and bottom edges, which are outside.
TEST(PanelsDpiStages, ClicksOutsideTheTogglesAndSwatchesChangeNothing) {
    const DpiStageRects stage = DpiStagesModel::Rects(2);
    const std::pair<int, int> misses[] = {
        {stage.toggle.right, stage.toggle.top},      // the right edge is outside
        {stage.toggle.left, stage.toggle.bottom},    // so is the bottom edge
        {stage.toggle.left - 1, stage.toggle.top},   // the gap between stages
        {stage.valueBox.left, stage.valueBox.top},   // the value box
        {stage.marker.left, stage.marker.top + 50},  // the marker is its own window
        {0, 0},
        {241, 234},
    };
    for (const auto& [x, y] : misses) {
        ConfigRecord record;
        record.bytes.fill(1);
        const ConfigRecord before = record;
        EXPECT_EQ(DpiStagesModel(record).Click(x, y), DpiClick{}) << x << "," << y;
        EXPECT_EQ(record, before) << x << "," << y;
    }
}

// Only an enabled flag of exactly 1 opens the chooser; 2 counts as not enabled here. The click
// only reports swatchStage and writes nothing.
TEST(PanelsDpiStages, OnlyTheSwatchOfAnEnabledStageOpensTheColourChooser) {
    const std::pair<uint8_t, int> cases[] = {{1, 6}, {0, 0}, {2, 0}};
    const PixelRect swatch = DpiStagesModel::Rects(6).swatch;
    for (const auto& [enabled, opens] : cases) {
        ConfigRecord record;
        record[rec::StageEnabled(6)] = enabled;
        const ConfigRecord before = record;
        EXPECT_EQ(DpiStagesModel(record).Click(swatch.left + 4, swatch.top + 4),
                  (DpiClick{.swatchStage = opens}))
            << int(enabled);
        EXPECT_EQ(record, before) << "a swatch click itself changes nothing";
    }
}

// A stage's colour bytes start at 23 + 3 * (stage - 1); stage 7 uses bytes 41..43, and no other
// byte changes.
TEST(PanelsDpiStages, AChosenColourGoesToTheStagesThreeBytesOnly) {
    ConfigRecord record;
    DpiStagesModel model(record);
    model.SetColour(7, Rgb{0x12, 0x34, 0x56});
    EXPECT_EQ(model.Colour(7), (Rgb{0x12, 0x34, 0x56}));
    ConfigRecord expected;
    expected[41] = 0x12;  // red, green, blue at 23 + 3 * 6
    expected[42] = 0x34;
    expected[43] = 0x56;
    EXPECT_EQ(record, expected);
}

// Each stage paints three items in order: the value background, its DPI text centred in the value
// box, and its toggle image. The DPI text is the stored byte times 50 (216 gives 10800, 255 gives
// 12750), with no fallback, so 0 shows "0". Only a flag of 0 draws the disabled image; a flag of 2
// still draws Enable.
TEST(PanelsDpiStages, PaintShowsEachStagesDpiAndToggle) {
    ConfigRecord record;
    const uint8_t resolutions[] = {1, 216, 0, 255, 32, 64, 128};
    for (int stage = 1; stage <= 7; ++stage) {
        record[rec::StageResolution(stage)] = resolutions[stage - 1];
        record[rec::StageEnabled(stage)] = stage == 2 ? 0 : stage == 3 ? 2 : 1;
    }
    const DisplayList steps = DpiStagesModel(record).PaintSteps();
    ASSERT_EQ(steps.size(), 21u);
    const char* texts[] = {"50", "10800", "0", "12750", "1600", "3200", "6400"};
    for (int stage = 1; stage <= 7; ++stage) {
        const DpiStageRects rects = DpiStagesModel::Rects(stage);
        const size_t at = static_cast<size_t>(3 * (stage - 1));
        EXPECT_EQ(steps[at], DisplayItem::Image("Skins\\DPISetting\\BK-DPIValue.png",
                                                rects.valueBox.left, rects.valueBox.top));
        EXPECT_EQ(steps[at + 1],
                  DisplayItem::Text(texts[stage - 1], rects.valueBox, TextPlace::Centre));
        EXPECT_EQ(steps[at + 2],
                  DisplayItem::Image(stage == 2 ? "Skins\\Disable.png" : "Skins\\Enable.png",
                                     rects.toggle.left, rects.toggle.top));
    }
}

}  // namespace
}  // namespace ventrio
