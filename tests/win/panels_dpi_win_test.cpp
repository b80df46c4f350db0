// The DPI stages panel as a window: its sliders, toggles and swatches under real clicks.
#include <gtest/gtest.h>

#include "panels/dpi_stages_model.h"
#include "panels/win/dlg_dpi_setting.h"
#include "panels/win/system_colour_chooser.h"
#include "skin/win/marker.h"
#include "tests/win/panels_win_fixture.h"

namespace ventrio {
namespace {

using test::ClientPixel;
using test::PanelTestHost;
using test::RealClick;

// Every stage is enabled except stage 2, with resolution 20 × stage and colour (30 × stage, 40,
// 200). Stage 3 therefore reads 60 and RGB(90, 40, 200), which is the colour the swatch test
// expects. Stage 2 is the disabled one that the drag and swatch tests use.
ConfigRecord StagesRecord() {
    ConfigRecord record;
    for (int stage = 1; stage <= kDpiStageCount; ++stage) {
        record[rec::StageResolution(stage)] = static_cast<uint8_t>(20 * stage);
        record[rec::StageEnabled(stage)] = 1;
        const size_t colour = rec::StageColour(stage);
        record[colour] = static_cast<uint8_t>(30 * stage);
        record[colour + 1] = 40;
        record[colour + 2] = 200;
    }
    record[rec::StageEnabled(2)] = 0;
    return record;
}

// A stage's slider is the child whose id is kDpiMarkerFirstId + stage − 1, so stage 1 has the
// first id and stage 7 has the first id + 6.
CDMarker& MarkerOf(const CDlgDPISetting& panel, int stage) {
    return *dynamic_cast<CDMarker*>(
        Window::FromHandle(GetDlgItem(panel.Handle(), kDpiMarkerFirstId + stage - 1)));
}

// Integer halves: a rect from 10 to 15 gives 12.
POINT Centre(const PixelRect& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST(PanelsDpiWin, SlidersShowTheRecordAndFollowItWhenItIsReplaced) {
    PanelTestHost env;
    env.record = StagesRecord();
    // Stage 7's slider is shown at 1 without the record being rewritten, as the check below shows.
    env.record[rec::StageResolution(7)] = 0;  // out of range: the slider rests at the bottom
    CDlgDPISetting panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    EXPECT_EQ(panel.PanelSize().cx, 242);
    EXPECT_EQ(panel.PanelSize().cy, 235);
    // Stages 1 to 6 show 20, 40 … 120, and each range tops out at 216.
    for (int stage = 1; stage <= 6; ++stage) {
        EXPECT_EQ(MarkerOf(panel, stage).GetPos(), 20 * stage);
        EXPECT_EQ(MarkerOf(panel, stage).Range().maximum, 216);
    }
    EXPECT_EQ(MarkerOf(panel, 7).GetPos(), 1);
    EXPECT_EQ(env.record[rec::StageResolution(7)], 0) << "showing a stage changed the record";

    // The panel does not watch the record: it shows the new values only after UpdateFromRecord.
    // 216 is the top of the range.
    env.record[rec::StageResolution(1)] = 216;
    env.record[rec::StageResolution(7)] = 100;
    panel.UpdateFromRecord();
    EXPECT_EQ(MarkerOf(panel, 1).GetPos(), 216);
    EXPECT_EQ(MarkerOf(panel, 7).GetPos(), 100);
}

TEST(PanelsDpiWin, DraggingTheSliderOfADisabledStageSetsAndEnablesIt) {
    PanelTestHost env;
    env.record = StagesRecord();
    CDlgDPISetting panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    const DpiStageRects stage2 = DpiStagesModel::Rects(2);
    const POINT toggle{stage2.toggle.left + 5, stage2.toggle.top + 4};
    const COLORREF disabledLook = ClientPixel(panel.Handle(), toggle.x, toggle.y);

    // The drag starts on stage 2's slider and ends 20 pixels above its top, so the slider is held
    // at its maximum of 216. The drag also turns the stage on.
    test::RealDrag(panel.Handle(), POINT{stage2.marker.left + 3, 120},
                   POINT{stage2.marker.left + 3, stage2.marker.top - 20});
    EXPECT_EQ(env.record[rec::StageResolution(2)], 216);
    EXPECT_EQ(env.record[rec::StageEnabled(2)], 1);
    // This lets the pending repaint reach the screen before the toggle's pixel is read.
    test::PumpMessages(50);
    EXPECT_NE(ClientPixel(panel.Handle(), toggle.x, toggle.y), disabledLook)
        << "the toggle still shows the stage disabled";
    // Comparing the whole record shows that only stage 2's resolution and enabled bytes changed.
    ConfigRecord expected = StagesRecord();
    expected[rec::StageResolution(2)] = 216;
    expected[rec::StageEnabled(2)] = 1;
    EXPECT_EQ(env.record, expected);
}

TEST(PanelsDpiWin, QuickClicksOnAToggleFlipItEachTime) {
    PanelTestHost env;
    env.record = StagesRecord();
    CDlgDPISetting panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    const POINT toggle = Centre(DpiStagesModel::Rects(4).toggle);
    const COLORREF enabledLook = ClientPixel(panel.Handle(), toggle.x, toggle.y);

    RealClick(panel.Handle(), toggle.x, toggle.y);
    EXPECT_EQ(env.record[rec::StageEnabled(4)], 0);
    EXPECT_NE(ClientPixel(panel.Handle(), toggle.x, toggle.y), enabledLook);
    // Well inside the double-click time: the second click counts as one too.
    RealClick(panel.Handle(), toggle.x, toggle.y);
    EXPECT_EQ(env.record[rec::StageEnabled(4)], 1);
    EXPECT_EQ(ClientPixel(panel.Handle(), toggle.x, toggle.y), enabledLook);
    // Two flips bring the record back to the one it started from.
    EXPECT_EQ(env.record, StagesRecord());
}

TEST(PanelsDpiWin, ASwatchShowsItsStagesColourAndTakesTheChosenOne) {
    PanelTestHost env;
    env.record = StagesRecord();
    CDlgDPISetting panel(env.services);
    ASSERT_TRUE(env.Show(panel));
    const POINT swatch3 = Centre(DpiStagesModel::Rects(3).swatch);
    EXPECT_EQ(ClientPixel(panel.Handle(), swatch3.x, swatch3.y), RGB(90, 40, 200));
    ASSERT_NE(GetDlgItem(panel.Handle(), 73), nullptr);

    // Cancelled: nothing changes.
    RealClick(panel.Handle(), swatch3.x, swatch3.y);
    // The fake chooser records the owner of each opening. With no answer set, it returns nothing,
    // so the record stays as it was.
    ASSERT_EQ(env.colours.owners.size(), 1u);
    EXPECT_EQ(env.colours.owners[0], env.host.Handle()) << "the chooser is owned by the window";
    EXPECT_EQ(env.record, StagesRecord());

    // The next opening returns this colour, which is stored as red, green and blue bytes starting
    // at StageColour(3).
    env.colours.answer = RGB(10, 220, 30);
    RealClick(panel.Handle(), swatch3.x, swatch3.y);
    ConfigRecord expected = StagesRecord();
    expected[rec::StageColour(3)] = 10;
    expected[rec::StageColour(3) + 1] = 220;
    expected[rec::StageColour(3) + 2] = 30;
    EXPECT_EQ(env.record, expected);
    test::PumpMessages(50);
    EXPECT_EQ(ClientPixel(panel.Handle(), swatch3.x, swatch3.y), RGB(10, 220, 30));

    // A disabled stage's swatch opens nothing.
    const POINT swatch2 = Centre(DpiStagesModel::Rects(2).swatch);
    RealClick(panel.Handle(), swatch2.x, swatch2.y);
    // The count stays at 2, so the disabled stage opened no chooser.
    EXPECT_EQ(env.colours.owners.size(), 2u);
    EXPECT_EQ(env.record, expected);
}

// The system's chooser itself: modal over the program's window, a chosen colour returned and a
// cancel returning none. A timer inside the chooser's own message loop plays the user.
struct ChooserVisit {
    HWND owner = nullptr;
    bool confirm = false;
    bool ownerWasEnabled = true;
    bool found = false;
};
// A timer callback carries no user data, so the visit is passed through this global. It is set
// only while ChooseColour runs.
ChooserVisit* g_visit = nullptr;

// Windows of class "#32770" are standard dialogs. Returning FALSE stops EnumThreadWindows once
// this test's visible dialog is found.
BOOL CALLBACK FindChooser(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (IsWindowVisible(window) && std::wstring_view(className) == L"#32770" &&
        GetWindow(window, GW_OWNER) == g_visit->owner) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// This runs from the chooser's own modal loop. While the chooser is not yet visible, it returns
// and fires again 100 ms later. Once the chooser is found, the timer is killed, so each visit acts
// once.
void CALLBACK PlayTheUser(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND chooser = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindChooser, reinterpret_cast<LPARAM>(&chooser));
    if (chooser == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    g_visit->found = true;
    // A modal dialog disables its owner, so the owner should read as disabled here.
    g_visit->ownerWasEnabled = IsWindowEnabled(g_visit->owner) != FALSE;
    if (g_visit->confirm) {
        test::SaveScreenshot(chooser, "colour-chooser");
        SetDlgItemInt(chooser, 706, 10, FALSE);  // red, green and blue boxes
        SetDlgItemInt(chooser, 707, 220, FALSE);
        SetDlgItemInt(chooser, 708, 30, FALSE);
    }
    // The WM_COMMAND is posted the same way a press of the OK or Cancel button would be.
    PostMessageW(chooser, WM_COMMAND, g_visit->confirm ? IDOK : IDCANCEL, 0);
}

TEST(PanelsDpiWin, TheSystemColourChooserIsModalOverTheProgramsWindow) {
    test::HostWindow host;
    SystemColourChooser chooser;
    for (const bool confirm : {false, true}) {
        ChooserVisit visit{.owner = host.Handle(), .confirm = confirm};
        g_visit = &visit;
        // The timer must be set before ChooseColour, because that call does not return until the
        // dialog closes.
        SetTimer(nullptr, 0, 100, &PlayTheUser);
        const std::optional<COLORREF> chosen = chooser.ChooseColour(host.Handle());
        g_visit = nullptr;
        ASSERT_TRUE(visit.found) << "no chooser opened";
        EXPECT_FALSE(visit.ownerWasEnabled) << "the program's window took clicks meanwhile";
        // Once the dialog has closed, the owner takes clicks again.
        EXPECT_TRUE(IsWindowEnabled(host.Handle()));
        if (confirm) {
            EXPECT_EQ(chosen, RGB(10, 220, 30));
        } else {
            EXPECT_EQ(chosen, std::nullopt);
        }
    }
}

}  // namespace
}  // namespace ventrio
