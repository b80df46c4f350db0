// The polling rate dial: which quarter of its ring a click hits, and what it paints.
#include <gtest/gtest.h>

#include "panels/polling_dial.h"

namespace ventrio {
namespace {

constexpr int kCx = 121;  // the dial's centre
constexpr int kCy = 66;

TEST(PanelsPollingRate, AClickOnTheRingChoosesItsQuarter) {
    struct Case {
        int dx, dy;
        std::optional<uint8_t> divider;
    };
    const Case cases[] = {
        {30, -30, 1},
        {30, 30, 2},
        {-30, 30, 4},
        {-30, -30, 8},
        // The ring's limits are included: 35 (21, 28) and just under 64 (45, 45 is 63.6).
        {21, -28, 1},
        {-28, 21, 4},
        {45, 45, 2},
        {-45, -45, 8},
        {21, -27, std::nullopt},  // 34.2: the centre hole
        {46, 45, std::nullopt},   // 64.4: outside the ring
        // On the axes through the centre nothing is chosen.
        {0, -50, std::nullopt},
        {0, 50, std::nullopt},
        {50, 0, std::nullopt},
        {-50, 0, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PollingDividerAt(kCx + c.dx, kCy + c.dy), c.divider) << c.dx << "," << c.dy;
    }
}

TEST(PanelsPollingRate, OnlyAClickThatChoosesAQuarterChangesTheRecord) {
    ConfigRecord record;
    record[rec::kPollingDivisor] = 8;
    PollingRateModel model(record);
    EXPECT_FALSE(model.Click(kCx, kCy - 20));
    EXPECT_EQ(record[rec::kPollingDivisor], 8);
    EXPECT_TRUE(model.Click(kCx + 30, kCy + 30));
    ConfigRecord expected;
    expected[rec::kPollingDivisor] = 2;
    EXPECT_EQ(record, expected);
}

TEST(PanelsPollingRate, PaintShowsTheRatesDialAndGivesAnEmptyRecord500Hz) {
    struct Case {
        uint8_t stored;
        uint8_t after;
        const char* image;
    };
    const Case cases[] = {
        {1, 1, "Skins\\/USBReportRate/1000HZ.png"},
        {2, 2, "Skins\\/USBReportRate/500HZ.png"},
        {4, 4, "Skins\\/USBReportRate/250HZ.png"},
        {8, 8, "Skins\\/USBReportRate/125HZ.png"},
        {0, 2, "Skins\\/USBReportRate/500HZ.png"},
        // A divider the dial does not know names no picture; the byte waits for a click.
        {3, 3, "Skins\\/USBReportRate/333HZ.png"},
        {255, 255, "Skins\\/USBReportRate/3HZ.png"},
    };
    for (const Case& c : cases) {
        ConfigRecord record;
        record[rec::kPollingDivisor] = c.stored;
        EXPECT_EQ(PollingRateModel(record).PaintSteps(),
                  DisplayList{DisplayItem::Image(c.image, 57, 5)});
        EXPECT_EQ(record[rec::kPollingDivisor], c.after);
    }
}

}  // namespace
}  // namespace ventrio
