// The main window as a user works it: changes reach the mouse and the profile only through
// Apply, Cancel forgets them, Close keeps them, Reset asks first, the tray brings the window back
// and its Exit ends the program, and no key closes anything.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/program_under_test.h"

namespace ventrio::e2e {
namespace {

// Client coordinates of the main window's controls.
constexpr int kCommandY = 619;
constexpr int kCancelX = 888;
constexpr int kResetX = 826;
constexpr int kCloseX = 986, kCloseY = 12;
constexpr int kAxisSectionX = 140, kAxisSectionY = 185;
// With the list closed the sliders run from x 37 to 245 at these heights; a release at x means
// the value 1 + 10 * (x - 37) / 208.
constexpr int kXSliderY = 239, kYSliderY = 299;
int SliderX(int value) {
    return 37 + (208 * (value - 1) + 9) / 10;
}

// The axis sensitivities the mouse's settings page holds (value x 20).
int MouseX(const ProgramUnderTest& program) {
    return program.MouseState().banks[0].settingsPage[0x4A];
}

void SetXSensitivity(ProgramUnderTest& program, int value) {
    program.Click(kAxisSectionX, kAxisSectionY);
    program.Click(SliderX(value), kXSliderY);
}

TEST(MainWindowE2e, ApplySendsTheChangeToTheMouseAndSavesTheProfile) {
    ProgramUnderTest program;
    // The program as it ships: its splash keeps the main window back for three seconds.
    ASSERT_TRUE(program.Start(ProgramUnderTest::Splash::Real));
    EXPECT_GE(program.StartTime(), std::chrono::seconds(3));
    SetXSensitivity(program, 6);
    program.Click(SliderX(3), kYSliderY);
    ASSERT_TRUE(program.ApplyAndWait());
    EXPECT_EQ(MouseX(program), 120);
    EXPECT_EQ(program.MouseState().banks[0].settingsPage[0x4B], 60);
    ASSERT_TRUE(
        WaitUntil([&] { return program.RecordOf("config0.bin")[rec::kYSensitivity] == 3; }));
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kXSensitivity], 6);
    program.Screenshot("e2e-main-window-after-apply");
}

TEST(MainWindowE2e, CancelForgetsTheChangeAndHidesCloseKeepsIt) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    const ConfigRecord saved = program.RecordOf("config0.bin");

    SetXSensitivity(program, 6);
    program.Click(kCancelX, kCommandY);
    ASSERT_TRUE(WaitUntil([&] { return !program.MainWindowVisible(); })) << "Cancel did not hide";
    EXPECT_TRUE(program.Running());
    program.DoubleClickTrayIcon();
    ASSERT_TRUE(WaitUntil([&] { return program.MainWindowVisible(); }))
        << "the tray did not bring the window back";
    ASSERT_TRUE(program.WaitUntilResponsive());
    ASSERT_TRUE(program.ApplyAndWait());
    EXPECT_EQ(MouseX(program), saved[rec::kXSensitivity] * 20);
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kXSensitivity], saved[rec::kXSensitivity]);

    // Close hides too, but the change stays for the next Apply.
    SetXSensitivity(program, 9);
    program.Click(kCloseX, kCloseY);
    ASSERT_TRUE(WaitUntil([&] { return !program.MainWindowVisible(); })) << "Close did not hide";
    program.DoubleClickTrayIcon();
    ASSERT_TRUE(WaitUntil([&] { return program.MainWindowVisible(); }));
    ASSERT_TRUE(program.WaitUntilResponsive());
    ASSERT_TRUE(program.ApplyAndWait());
    EXPECT_EQ(MouseX(program), 180);
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kXSensitivity], 9);
}

TEST(MainWindowE2e, ResetAsksFirstAndThenRestoresTheFactoryRecord) {
    // The profile differs from the factory record in its X sensitivity.
    ProgramUnderTest program([](const std::filesystem::path& folder) {
        std::fstream file(folder / "config0.bin", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(1 + rec::kXSensitivity);
        file.put(static_cast<char>(9));
    });
    ASSERT_TRUE(program.Start());
    const ConfigRecord factory = program.RecordOf("config.bin");
    ASSERT_NE(factory[rec::kXSensitivity], 9);

    program.Click(kResetX, kCommandY);
    ASSERT_TRUE(WaitUntil([&] { return program.FindWindow("ATTENTION!!").has_value(); }))
        << "no question";
    program.Key("Escape", false);  // Cancel
    ASSERT_TRUE(WaitUntil([&] { return !program.FindWindow("ATTENTION!!").has_value(); }));
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kXSensitivity], 9);

    program.Click(kResetX, kCommandY);
    ASSERT_TRUE(WaitUntil([&] { return program.FindWindow("ATTENTION!!").has_value(); }));
    program.Key("Return", false);  // OK
    ASSERT_TRUE(WaitUntil([&] {
        return program.RecordOf("config0.bin")[rec::kXSensitivity] == factory[rec::kXSensitivity];
    }));
    const ConfigRecord reset = program.RecordOf("config0.bin");
    for (size_t offset = 1; offset < rec::kMacroArea; ++offset) {
        EXPECT_EQ(reset[offset], factory[offset]) << "record byte " << offset;
    }
    EXPECT_TRUE(WaitUntil([&] { return MouseX(program) == factory[rec::kXSensitivity] * 20; }));
}

TEST(MainWindowE2e, NoKeyEndsItOnlyTheTraysExitDoes) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    for (const char* key : {"Escape", "Return", "space", "F1"}) {
        program.Key(key);
        EXPECT_TRUE(program.Running()) << key;
        EXPECT_TRUE(program.MainWindowVisible()) << key;
    }
    // Alt+F4 acts as Close: hidden in the tray, still running, the change kept for Apply.
    SetXSensitivity(program, 8);
    program.Key("alt+F4");
    ASSERT_TRUE(WaitUntil([&] { return !program.MainWindowVisible(); })) << "Alt+F4 did not hide";
    EXPECT_TRUE(program.Running()) << "Alt+F4 ended the program";
    program.DoubleClickTrayIcon();
    ASSERT_TRUE(WaitUntil([&] { return program.MainWindowVisible(); }));
    ASSERT_TRUE(program.WaitUntilResponsive());
    ASSERT_TRUE(program.ApplyAndWait());
    EXPECT_EQ(MouseX(program), 160) << "the change made before Alt+F4 was lost";
    ASSERT_TRUE(
        WaitUntil([&] { return program.RecordOf("config0.bin")[rec::kXSensitivity] == 8; }));
    const std::vector<uint8_t> saved = program.FileBytes("config0.bin");

    // A change made and never applied is gone with the program.
    SetXSensitivity(program, 10);
    ASSERT_TRUE(program.OpenTrayMenu()) << "the tray icon's menu did not open";
    program.ClickBesidePointer(30, 10);  // "Exit", the menu's one item
    EXPECT_TRUE(program.WaitForExit()) << "Exit did not end the program";
    EXPECT_EQ(program.FileBytes("config0.bin"), saved);
}

}  // namespace
}  // namespace ventrio::e2e
