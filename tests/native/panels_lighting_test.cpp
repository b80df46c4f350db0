// The lighting panel's rules: selecting a mode, the three independent levels, and the picture.
#include <gtest/gtest.h>

#include "panels/lighting_model.h"

namespace ventrio {
namespace {

// Sets only the mode byte and the three level bytes that follow rec::kLightingLevel, leaving every
// other byte at ConfigRecord's default, so comparing whole records also shows that nothing else
// was written.
ConfigRecord LightingRecord(uint8_t mode, uint8_t level1, uint8_t level2, uint8_t level3) {
    ConfigRecord record;
    record[rec::kLightingMode] = mode;
    record[rec::kLightingLevel] = level1;
    record[rec::kLightingLevel + 1] = level2;
    record[rec::kLightingLevel + 2] = level3;
    return record;
}

// SelectMode writes the chosen number only for 1 to 3; a choice of 0 or 4 leaves the stored byte
// as it was (0 stays 0, 2 stays 2) and returns all three sliders enabled.
TEST(PanelsLighting, SelectingAModeFreesOnlyItsSliderAndShowsEveryStoredLevel) {
    // stored is the mode byte before the call, selected is passed to SelectMode, modeAfter is the
    // byte expected afterwards, and sliders is the expected reply: the enabled flags, then the
    // three positions.
    struct Case {
        uint8_t stored;
        int selected;
        uint8_t modeAfter;
        LightingSliders sliders;
    };
    const Case cases[] = {
        {0, 1, 1, {{true, false, false}, {3, 1, 6}}},
        {1, 2, 2, {{false, true, false}, {3, 1, 6}}},
        {2, 3, 3, {{false, false, true}, {3, 1, 6}}},
        // No mode to select: nothing written, every slider draggable until one is chosen.
        {0, 0, 0, {{true, true, true}, {3, 1, 6}}},
        {2, 4, 2, {{true, true, true}, {3, 1, 6}}},
    };
    for (const Case& c : cases) {
        // Level 2 is stored as 7: its slider rests at 1 and the byte stays until it is moved.
        ConfigRecord record = LightingRecord(c.stored, 3, 7, 6);
        // The next line compares `record` itself, so the model must write the selected mode
        // straight into the record it was built on.
        EXPECT_EQ(LightingModel(record).SelectMode(c.selected), c.sliders) << c.selected;
        // The expected record still holds 7 in the second level byte, so showing that slider at 1
        // never rewrites the stored byte.
        EXPECT_EQ(record, LightingRecord(c.modeAfter, 3, 7, 6)) << c.selected;
    }
}

// SelectStoredMode takes the mode from the record (3 here), enables only the third slider and
// writes nothing. A stored level of 0 is shown at position 1, while 4 and 5 are shown as stored.
TEST(PanelsLighting, TheStoredModeIsSelectedAgainAfterTheRecordWasReplaced) {
    ConfigRecord record = LightingRecord(3, 0, 4, 5);
    EXPECT_EQ(LightingModel(record).SelectStoredMode(),
              (LightingSliders{{false, false, true}, {1, 4, 5}}));
    EXPECT_EQ(record, LightingRecord(3, 0, 4, 5));
}

// Radio 1 covers x 10 to 19 and y 20 to 28: x 20 and y 29 both miss, so each rectangle's right and
// bottom edges are outside it. Radio 3 spans y 78 to 86, and x 9 misses on the left.
TEST(PanelsLighting, ARadioIsHitInsideItsRectangleOnly) {
    struct Case {
        int x, y;
        std::optional<int> mode;
    };
    const Case cases[] = {
        {10, 20, 1}, {19, 28, 1}, {20, 20, std::nullopt}, {10, 29, std::nullopt}, {15, 50, 2},
        {10, 78, 3}, {19, 86, 3}, {9, 80, std::nullopt},  {50, 22, std::nullopt},  // the caption is
                                                                                   // not the radio
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightingModel::ModeAt(c.x, c.y), c.mode) << c.x << "," << c.y;
    }
}

// Slider ids 2037 to 2039 write offsets 48 to 50, one byte each. Ids 2035, 2036 and 2040 return
// false and leave the record as it was.
TEST(PanelsLighting, EachSliderStoresItsOwnLevel) {
    const std::pair<int, size_t> sliders[] = {{2037, 48}, {2038, 49}, {2039, 50}};
    for (const auto& [id, offset] : sliders) {
        ConfigRecord record = LightingRecord(1, 2, 2, 2);
        // 0x105 is 261, and the expected byte is 5: only the low byte of the value is kept, not a
        // clamp to 255.
        EXPECT_TRUE(LightingModel(record).SetLevel(id, 0x105));
        ConfigRecord expected = LightingRecord(1, 2, 2, 2);
        expected[offset] = 5;
        EXPECT_EQ(record, expected) << id;
    }
    for (const int id : {2036, 2040, 2035}) {
        ConfigRecord record = LightingRecord(1, 2, 2, 2);
        EXPECT_FALSE(LightingModel(record).SetLevel(id, 4)) << id;
        EXPECT_EQ(record, LightingRecord(1, 2, 2, 2)) << id;
    }
}

// The background is always the first step. The radios are drawn only for modes 1 to 3, and then
// all three are drawn, with Enable on the selected row and Disable on the others.
TEST(PanelsLighting, PaintMarksTheSelectedRadioOnlyForAModeOfOneToThree) {
    for (uint8_t mode = 0; mode <= 4; ++mode) {
        ConfigRecord record = LightingRecord(mode, 1, 1, 1);
        const DisplayList steps = LightingModel(record).PaintSteps();
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps[0], DisplayItem::Image("Skins\\Lighting\\BK_Lighting.png", 0, 0));
        std::vector<DisplayItem> radios;
        for (const DisplayItem& step : steps) {
            // Radios are told apart from the other images only by x being 10, so no other image in
            // the list may sit at that x.
            if (step.kind == DisplayItem::Kind::Image && step.x == 10) {
                radios.push_back(step);
            }
        }
        if (mode < 1 || mode > 3) {
            EXPECT_TRUE(radios.empty()) << int(mode);
            continue;
        }
        ASSERT_EQ(radios.size(), 3u) << int(mode);
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(radios[row - 1],
                      DisplayItem::Image(row == mode ? "Skins/Enable.png" : "Skins/Disable.png", 10,
                                         LightingModel::Row(row).radio.top));
        }
    }
}

// The caption entries 491 to 493 sit 29 pixels apart (tops 15, 44, 73), and each row's tick texts
// lie just under its caption.
TEST(PanelsLighting, CaptionsAndTicksSitBesideAndUnderTheirRows) {
    ConfigRecord record = LightingRecord(1, 1, 1, 1);
    const DisplayList steps = LightingModel(record).PaintSteps();
    const auto has = [&](const DisplayItem& wanted) {
        return std::find(steps.begin(), steps.end(), wanted) != steps.end();
    };
    EXPECT_TRUE(has(DisplayItem::Entry(491, {25, 15, 90, 34}, TextPlace::Left)));
    EXPECT_TRUE(has(DisplayItem::Entry(492, {25, 44, 90, 63}, TextPlace::Left)));
    EXPECT_TRUE(has(DisplayItem::Entry(493, {25, 73, 90, 92}, TextPlace::Left)));
    EXPECT_TRUE(has(DisplayItem::Text("0%", {100, 33, 130, 48}, TextPlace::Left)));
    EXPECT_TRUE(has(DisplayItem::Text("100%", {215, 33, 245, 48}, TextPlace::Left)));
    EXPECT_TRUE(has(DisplayItem::Text("4S", {100, 62, 130, 77}, TextPlace::Left)));
    EXPECT_TRUE(has(DisplayItem::Text("8S", {220, 62, 250, 77}, TextPlace::Left)));
    EXPECT_TRUE(has(DisplayItem::Text("12S", {190, 91, 220, 106}, TextPlace::Left)));
    // The total is 1 background, 3 radios, 3 captions and 15 further items, which include the five
    // ticks above; a step added or lost anywhere changes this count.
    EXPECT_EQ(steps.size(), 1u + 3u + 3u + 15u);
}

}  // namespace
}  // namespace ventrio
