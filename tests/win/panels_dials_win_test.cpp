// The polling rate and speed dial panels as windows: a real click picks a quarter or a level,
// which the dial's picture shows at once.
#include <gtest/gtest.h>

#include "panels/win/dlg_speed_dial.h"
#include "panels/win/dlg_usb_report_rate.h"
#include "platform/trace.h"
#include "tests/win/panels_win_fixture.h"

namespace ventrio {
namespace {

using test::ClientPixel;
using test::PanelTestHost;
using test::RealClick;

TEST(PanelsDialsWin, PollingRateQuartersUnderRealClicks) {
    PanelTestHost env;
    env.record[rec::kPollingDivisor] = 0;  // no rate yet: the first paint gives 500 Hz
    CDlgUSBReportRate panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    EXPECT_EQ(env.record[rec::kPollingDivisor], 2);

    // The lit quarter of the dial changes colour: compare a point of the upper right quarter
    // before and after it is chosen.
    const POINT upperRight{121 + 35, 66 - 35};
    const COLORREF unlit = ClientPixel(panel.Handle(), upperRight.x, upperRight.y);
    RealClick(panel.Handle(), upperRight.x, upperRight.y);
    EXPECT_EQ(env.record[rec::kPollingDivisor], 1);
    EXPECT_NE(ClientPixel(panel.Handle(), upperRight.x, upperRight.y), unlit);

    // Clicks in turn, each with the divider the record holds afterwards: the axis and the centre
    // hole keep the previous one.
    const std::pair<POINT, uint8_t> clicks[] = {
        {{121 - 35, 66 - 35}, 8}, {{121 - 35, 66 + 35}, 4}, {{121, 66 - 50}, 4},
        {{121 + 5, 66 - 5}, 4},   {{121 + 35, 66 + 35}, 2},
    };
    for (const auto& [at, divider] : clicks) {
        RealClick(panel.Handle(), at.x, at.y);
        EXPECT_EQ(env.record[rec::kPollingDivisor], divider) << at.x << "," << at.y;
    }
}

TEST(PanelsDialsWin, PointerSpeedDialTakesTheLevelOfTheClickedAngle) {
    PanelTestHost env;
    env.record[rec::kPointerSpeed] = 6;
    CDlgMouseSpeed panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    const COLORREF level6 = ClientPixel(panel.Handle(), 121 + 55, 91 - 10);
    RealClick(panel.Handle(), 121 + 55, 91 - 10);  // near the right end
    EXPECT_EQ(env.record[rec::kPointerSpeed], 11);
    EXPECT_NE(ClientPixel(panel.Handle(), 121 + 55, 91 - 10), level6) << "the dial did not light";
    RealClick(panel.Handle(), 121 - 60, 91 + 5);  // below the centre line: ignored
    EXPECT_EQ(env.record[rec::kPointerSpeed], 11);
    RealClick(panel.Handle(), 121 - 60, 91 - 4);  // the last degrees of the left end
    EXPECT_EQ(env.record[rec::kPointerSpeed], 1);
    ConfigRecord expected;
    expected[rec::kPointerSpeed] = 1;
    EXPECT_EQ(env.record, expected);
}

TEST(PanelsDialsWin, DoubleClickDialTracesItsPaintsAndAngles) {
    PanelTestHost env;
    env.record[rec::kDoubleClickSpeed] = 3;
    CDlgDoubleClick panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    TraceCapture trace;
    RealClick(panel.Handle(), 121, 91 - 60);
    EXPECT_EQ(env.record[rec::kDoubleClickSpeed], 7);
    EXPECT_EQ(env.record[rec::kPointerSpeed], 0);
    const std::string text = trace.Text();
    EXPECT_NE(text.find("angle/18:angle=90.000000,angle/18=5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CDlgDoubleClick Onpaint:memdc!=Null\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace ventrio
