// The lighting panel as a window: radios choose the mode, and only its slider can be dragged.
#include <gtest/gtest.h>

#include "panels/lighting_model.h"
#include "panels/win/dlg_lighting.h"
#include "skin/win/marker.h"
#include "tests/win/panels_win_fixture.h"

namespace ventrio {
namespace {

using test::PanelTestHost;

// Modes 1 to 3 have sliders with consecutive ids, starting at kLightingMarkerFirstId.
CDMarker& SliderOf(const CDlgLighting& panel, int mode) {
    return *dynamic_cast<CDMarker*>(
        Window::FromHandle(GetDlgItem(panel.Handle(), kLightingMarkerFirstId + mode - 1)));
}

// Mode 1 is chosen with levels 2, 4 and 9. Only the chosen mode's slider is enabled. The
// out-of-range 9 is shown as 1 but kept in the record, as the last check confirms.
TEST(PanelsLightingWin, ARadioSelectsItsModeAndFreesOnlyItsSlider) {
    PanelTestHost env;
    env.record[rec::kLightingMode] = 1;
    env.record[rec::kLightingLevel] = 2;
    env.record[rec::kLightingLevel + 1] = 4;
    env.record[rec::kLightingLevel + 2] = 9;  // out of range: shown at 1
    CDlgLighting panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    EXPECT_EQ(SliderOf(panel, 1).GetPos(), 2);
    EXPECT_EQ(SliderOf(panel, 2).GetPos(), 4);
    EXPECT_EQ(SliderOf(panel, 3).GetPos(), 1);
    EXPECT_TRUE(IsWindowEnabled(SliderOf(panel, 1).Handle()));
    EXPECT_FALSE(IsWindowEnabled(SliderOf(panel, 2).Handle()));

    const PixelRect radio2 = LightingModel::Row(2).radio;
    const COLORREF unselected = test::ClientPixel(panel.Handle(), radio2.left + 5, radio2.top + 4);
    // The click lands 5 and 4 pixels inside the radio's top left corner, where its pixel was just
    // read.
    test::RealClick(panel.Handle(), radio2.left + 5, radio2.top + 4);
    EXPECT_EQ(env.record[rec::kLightingMode], 2);
    EXPECT_FALSE(IsWindowEnabled(SliderOf(panel, 1).Handle()));
    EXPECT_TRUE(IsWindowEnabled(SliderOf(panel, 2).Handle()));
    EXPECT_FALSE(IsWindowEnabled(SliderOf(panel, 3).Handle()));
    EXPECT_NE(test::ClientPixel(panel.Handle(), radio2.left + 5, radio2.top + 4), unselected);

    // The selected mode's slider takes a drag to its right end; the others do not move.
    const PixelRect slider2 = LightingModel::Row(2).marker;
    // A drag 30 pixels past the right end leaves level 6, the slider's top.
    test::RealDrag(panel.Handle(), POINT{slider2.left + 10, slider2.top + 4},
                   POINT{slider2.right + 30, slider2.top + 4});
    EXPECT_EQ(env.record[rec::kLightingLevel + 1], 6);
    const PixelRect slider1 = LightingModel::Row(1).marker;
    // Slider 1 is disabled now, so dragging it changes neither its position nor the record.
    test::RealDrag(panel.Handle(), POINT{slider1.left + 10, slider1.top + 4},
                   POINT{slider1.right - 2, slider1.top + 4});
    EXPECT_EQ(env.record[rec::kLightingLevel], 2);
    EXPECT_EQ(SliderOf(panel, 1).GetPos(), 2);
    EXPECT_EQ(env.record[rec::kLightingLevel + 2], 9);
}

TEST(PanelsLightingWin, TheStoredModeIsSelectedAgainWhenTheRecordIsReplaced) {
    PanelTestHost env;
    // With mode 0, no radio is selected, so no slider is disabled.
    env.record[rec::kLightingMode] = 0;  // no mode yet: every slider can be dragged
    CDlgLighting panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    for (int mode = 1; mode <= 3; ++mode) {
        EXPECT_TRUE(IsWindowEnabled(SliderOf(panel, mode).Handle())) << mode;
    }
    env.record[rec::kLightingMode] = 3;
    env.record[rec::kLightingLevel + 2] = 5;
    // Replacing the record and calling UpdateFromRecord selects mode 3 again. Only its slider is
    // enabled, and it shows the new level 5.
    panel.UpdateFromRecord();
    EXPECT_FALSE(IsWindowEnabled(SliderOf(panel, 1).Handle()));
    EXPECT_TRUE(IsWindowEnabled(SliderOf(panel, 3).Handle()));
    EXPECT_EQ(SliderOf(panel, 3).GetPos(), 5);
}

}  // namespace
}  // namespace ventrio
