// The speed dial of the pointer speed and double-click panels: the angle to level rule, the ring,
// the clamps and the double-click panel's trace.
#include <gtest/gtest.h>

#include "panels/speed_dial.h"
#include "platform/trace.h"

namespace ventrio {
namespace {

constexpr int kCx = 121;  // the dial's centre
constexpr int kCy = 91;

TEST(PanelsSpeedDial, TheAngleOnTheRingGivesTheLevel) {
    struct Case {
        int dx, dy;
        int level;
    };
    const Case cases[] = {
        {71, 0, 11},                  // the right end of the centre line: 0 degrees
        {-71, 0, 1},                  // the left end: 180, counted as 185
        {0, -50, 7},                  // the top: 90
        {0, -43, 7},                  // the ring's limits are included
        {0, -71, 7},   {50, -1, 11},  // just above the right end
        {40, -40, 9},                 // 45 degrees
        {-40, -40, 4},                // 135 degrees
        {-50, -29, 3},                // 149.9 degrees
        {-57, -5, 2},                 // 174.99 degrees, just before the last five
        {-60, -5, 1},                 // 175.2 degrees: counted as 185
        {-10, -60, 6},                // just left of the top
    };
    for (const Case& c : cases) {
        const SpeedDialClick click = SpeedDialAt(kCx + c.dx, kCy + c.dy, 5);
        EXPECT_FALSE(click.ignored) << c.dx << "," << c.dy;
        EXPECT_EQ(click.level, c.level) << c.dx << "," << c.dy;
        EXPECT_TRUE(click.angle.has_value()) << c.dx << "," << c.dy;
    }
}

TEST(PanelsSpeedDial, OffTheRingTheStoredLevelStaysButIsClamped) {
    struct Case {
        int dx, dy;
        int stored;
        int level;
    };
    const Case cases[] = {
        {0, -42, 5, 5},    // in the hole
        {0, -72, 5, 5},    // beyond the rim
        {51, -51, 4, 4},   // 72.1: beyond the rim diagonally
        {0, -10, 0, 1},    // a stored level of 0 becomes 1
        {0, -10, 12, 11},  // and 12 becomes 11
        {0, 0, 255, 11},   // the centre itself
    };
    for (const Case& c : cases) {
        const SpeedDialClick click = SpeedDialAt(kCx + c.dx, kCy + c.dy, c.stored);
        EXPECT_FALSE(click.ignored);
        EXPECT_EQ(click.level, c.level) << c.dx << "," << c.dy << " stored " << c.stored;
        EXPECT_FALSE(click.angle.has_value());
    }
}

TEST(PanelsSpeedDial, ClicksBelowTheCentreLineAreIgnored) {
    for (const auto& [dx, dy] : {std::pair{0, 1}, {60, 5}, {-60, 5}, {0, 40}}) {
        ConfigRecord record;
        record[rec::kPointerSpeed] = 0;  // even the clamp does not run
        EXPECT_TRUE(SpeedDialAt(kCx + dx, kCy + dy, 0).ignored);
        EXPECT_FALSE(
            SpeedDialModel(record, SpeedDialField::PointerSpeed).Click(kCx + dx, kCy + dy));
        EXPECT_EQ(record, ConfigRecord{});
    }
}

TEST(PanelsSpeedDial, EachDialSetsItsOwnFieldAndOnlyTheDoubleClickDialTraces) {
    TraceCapture trace;
    ConfigRecord record;
    SpeedDialModel pointer(record, SpeedDialField::PointerSpeed);
    EXPECT_TRUE(pointer.Click(kCx + 71, kCy));
    ConfigRecord expected;
    expected[rec::kPointerSpeed] = 11;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(trace.Text(), "");

    SpeedDialModel doubleClick(record, SpeedDialField::DoubleClick);
    EXPECT_TRUE(doubleClick.Click(kCx, kCy - 50));
    EXPECT_TRUE(doubleClick.Click(kCx, kCy - 20));  // in the hole: no angle, no trace
    expected[rec::kDoubleClickSpeed] = 7;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(trace.Text(), "angle/18:angle=90.000000,angle/18=5\n");
}

TEST(PanelsSpeedDial, PaintShowsTheStoredLevelsDialBetweenSlowAndFast) {
    ConfigRecord record;
    record[rec::kPointerSpeed] = 3;
    record[rec::kDoubleClickSpeed] = 10;
    const DisplayList expected = {
        DisplayItem::Image("Skins\\MouseAttribute\\BK_MouseAttribute.png", 0, 0),
        DisplayItem::Image("Skins\\/MouseAttribute/Speed/3.png", 50, 20),
        DisplayItem::Entry(43, {5, 73, 50, 103}, TextPlace::Right),
        DisplayItem::Entry(44, {192, 73, 237, 103}, TextPlace::Left),
    };
    EXPECT_EQ(SpeedDialModel(record, SpeedDialField::PointerSpeed).PaintSteps(), expected);
    EXPECT_EQ(SpeedDialModel(record, SpeedDialField::DoubleClick).PaintSteps()[1],
              DisplayItem::Image("Skins\\/MouseAttribute/Speed/10.png", 50, 20));
}

}  // namespace
}  // namespace ventrio
