// The scroll speed and angle snapping panels as windows: the number box under real typing, the
// arrows and radios under real clicks.
#include <gtest/gtest.h>

#include <string>

#include "panels/angle_snap_model.h"
#include "panels/scroll_speed_model.h"
#include "panels/win/dlg_angle_snap.h"
#include "panels/win/dlg_mouse_wheel_speed.h"
#include "platform/win/wide_text.h"
#include "tests/win/panels_win_fixture.h"

namespace ventrio {
namespace {

using L = ScrollSpeedLayout;
using test::PanelTestHost;
using test::RealClick;

// Reads the box through its dialog item id. The 16-character buffer holds up to 15 characters plus
// the terminator, which is enough for values up to 100. The text is narrowed to UTF-8 so it can be
// compared with plain string literals.
std::string BoxText(const CDlgMouseWheelSpeed& panel) {
    wchar_t text[16] = {};
    GetDlgItemTextW(panel.Handle(), kScrollBoxId, text, 16);
    return Narrow(text);
}

// The box's own handle, used both to click inside it and to ask whether it is enabled.
HWND Box(const CDlgMouseWheelSpeed& panel) {
    return GetDlgItem(panel.Handle(), kScrollBoxId);
}

// Takes a rectangle in panel client coordinates and halves it with integer division, so left 10
// and right 25 give x 17.
void ClickCentre(HWND window, const PixelRect& rect) {
    RealClick(window, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Each keystroke changes the box, and the record follows at once. With 3 shown, typing 7 gives 37.
// Typing 5 then gives 375, which is over 100, so the box falls back to 1 and leaves it selected.
TEST(PanelsScrollAngleWin, TypingIntoTheBoxStoresOneToAHundredAndTurnsMoreIntoOne) {
    PanelTestHost env;
    env.record[rec::kScrollLines] = 3;
    CDlgMouseWheelSpeed panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    EXPECT_EQ(BoxText(panel), "3");
    EXPECT_TRUE(IsWindowEnabled(Box(panel)));

    // At x 30 in the box, the click lands past the existing text, so typed digits append rather
    // than prepend.
    RealClick(Box(panel), 30, 6);  // the caret after the 3
    test::RealType("7");
    EXPECT_EQ(BoxText(panel), "37");
    EXPECT_EQ(env.record[rec::kScrollLines], 37);
    test::RealType("5");
    EXPECT_EQ(BoxText(panel), "1") << "375 is more than a hundred";
    EXPECT_EQ(env.record[rec::kScrollLines], 1);
    test::RealType("9");  // the 1 was selected: the next digit replaces it
    EXPECT_EQ(BoxText(panel), "9");
    EXPECT_EQ(env.record[rec::kScrollLines], 9);
    test::RealType("x");  // the box takes digits only
    EXPECT_EQ(BoxText(panel), "9");

    // From 9 the up arrow gives 10, and two presses of the down arrow give 8. Each step is written
    // to the record immediately.
    ClickCentre(panel.Handle(), L::kUpArrow);
    EXPECT_EQ(BoxText(panel), "10");
    EXPECT_EQ(env.record[rec::kScrollLines], 10);
    ClickCentre(panel.Handle(), L::kDownArrow);
    ClickCentre(panel.Handle(), L::kDownArrow);
    EXPECT_EQ(BoxText(panel), "8");
    EXPECT_EQ(env.record[rec::kScrollLines], 8);
}

TEST(PanelsScrollAngleWin, PageScrollingDisablesTheBoxAndKeepsTheLineCount) {
    PanelTestHost env;
    env.record[rec::kScrollLines] = 12;
    CDlgMouseWheelSpeed panel(env.services);
    ASSERT_TRUE(env.Show(panel));

    // The screen radio sets the page-scroll flag to 1 and greys the box. While it is greyed, the
    // up arrow leaves the stored count at 12.
    ClickCentre(panel.Handle(), L::kScreenRadio);
    EXPECT_EQ(env.record[rec::kPageScroll], 1);
    EXPECT_FALSE(IsWindowEnabled(Box(panel)));
    ClickCentre(panel.Handle(), L::kUpArrow);  // the arrows rest
    EXPECT_EQ(env.record[rec::kScrollLines], 12);

    // A record with page scrolling comes in: the box shows its line count and keeps it.
    env.record[rec::kScrollLines] = 25;
    // UpdateFromRecord re-reads the record: the new count 25 appears in the disabled box, and the
    // record is not written back differently.
    panel.UpdateFromRecord();
    EXPECT_FALSE(IsWindowEnabled(Box(panel)));
    EXPECT_EQ(BoxText(panel), "25");
    EXPECT_EQ(env.record[rec::kScrollLines], 25);

    // Returning to the rows radio clears the flag to 0 and enables the box again, with the count
    // still 25.
    ClickCentre(panel.Handle(), L::kRowsRadio);
    EXPECT_EQ(env.record[rec::kPageScroll], 0);
    EXPECT_TRUE(IsWindowEnabled(Box(panel)));
    EXPECT_EQ(BoxText(panel), "25");
    EXPECT_EQ(env.record[rec::kScrollLines], 25);
}

TEST(PanelsScrollAngleWin, AngleSnapRadiosUnderRealClicks) {
    PanelTestHost env;
    env.record[rec::kAngleSnap] = 2;  // any non-zero flag shows ON
    CDlgAngleSnap panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    const PixelRect on = AngleSnapModel::kOnRadio;
    const PixelRect off = AngleSnapModel::kOffRadio;
    // Both colours are sampled 5 pixels right and 4 down from each radio's top-left before any
    // click. Later checks therefore compare against this panel's own drawing, not against fixed
    // colours.
    const COLORREF marked = test::ClientPixel(panel.Handle(), on.left + 5, on.top + 4);
    const COLORREF unmarked = test::ClientPixel(panel.Handle(), off.left + 5, off.top + 4);
    EXPECT_NE(marked, unmarked);

    // After the click on off, the two sampled pixels swap, which shows the drawing follows the
    // stored value.
    ClickCentre(panel.Handle(), off);
    EXPECT_EQ(env.record[rec::kAngleSnap], 0);
    EXPECT_EQ(test::ClientPixel(panel.Handle(), off.left + 5, off.top + 4), marked);
    EXPECT_EQ(test::ClientPixel(panel.Handle(), on.left + 5, on.top + 4), unmarked);
    RealClick(panel.Handle(), 100, 35);  // between the radios: nothing
    EXPECT_EQ(env.record[rec::kAngleSnap], 0);
    // The panel stores 1 here, not the 2 the record started with.
    ClickCentre(panel.Handle(), on);
    EXPECT_EQ(env.record[rec::kAngleSnap], 1);
}

}  // namespace
}  // namespace ventrio
