// ventrio.exe as users run it, against the virtual mouse in Wine's device stack: found at start,
// Apply byte for byte as ventrioctl's simulation gives it, the mouse's own events, and the mouse
// pulled out and plugged in again, also in the middle of Apply. The suite needs the virtual mouse
// (VENTRIO_E2E_MOUSE=virtual, as tools/test.sh runs it) and is skipped without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/e2e/program_under_test.h"

namespace ventrio::e2e {
namespace {

constexpr int kAxisSectionX = 140, kAxisSectionY = 185;
constexpr int kXSliderY = 239;
int SliderX(int value) {
    return 37 + (208 * (value - 1) + 9) / 10;
}

class RealProgramE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!ProgramUnderTest::WithVirtualMouse()) {
            GTEST_SKIP() << "needs the virtual mouse (VENTRIO_E2E_MOUSE=virtual)";
        }
    }

    // What the mouse holds after ventrioctl's simulation applies the program's saved profile to
    // the factory mouse: what Apply must have sent.
    static SimState ExpectedAfterApply(const ProgramUnderTest& program) {
        const std::filesystem::path state = program.Folder() / "expected-state.json";
        const std::string ventrioctl = std::getenv("VENTRIO_E2E_VENTRIOCTL");
        Shell(ventrioctl + " sim-dump '" + (program.Folder() / "no-such-state").string() + "' > '" +
              state.string() + "'");
        Shell(ventrioctl + " apply --dir '" + program.Folder().string() + "' --sim '" +
              state.string() + "'");
        std::string error;
        const std::optional<SimState> expected = LoadSimStateFile(state, error);
        EXPECT_TRUE(expected) << error;
        return expected.value_or(FactorySimState());
    }

    static void SetXSensitivity(ProgramUnderTest& program, int value) {
        program.Click(kAxisSectionX, kAxisSectionY);
        program.Click(SliderX(value), kXSliderY);
    }

    static bool TrayIconShows(const ProgramUnderTest& program) {
        return program.FindWindow("Wine System Tray").has_value();
    }

    // The mouse plugged in again: found (its tray icon), the window brought back, and an Apply
    // of a new X sensitivity complete, byte for byte.
    static void PlugInAgainAndApply(ProgramUnderTest& program, int xSensitivity) {
        ASSERT_TRUE(program.PlugVirtualMouse());
        ASSERT_TRUE(WaitUntil([&] { return TrayIconShows(program); }))
            << "the mouse plugged in again was not found";
        if (!program.MainWindowVisible()) {
            program.DoubleClickTrayIcon();
        }
        ASSERT_TRUE(WaitUntil([&] { return program.MainWindowVisible(); }))
            << "the program did not come back after the mouse was plugged in again";
        ASSERT_TRUE(program.WaitUntilResponsive());
        SetXSensitivity(program, xSensitivity);
        ASSERT_TRUE(program.ApplyAndWait());
        ASSERT_TRUE(WaitUntil(
            [&] { return program.MouseState().banks[0].settingsPage[0x4A] == xSensitivity * 20; }));
        EXPECT_EQ(program.MouseState(), ExpectedAfterApply(program));
    }
};

TEST_F(RealProgramE2e, FindsTheMouseAtStartAndAppliesWhatTheSimulationApplies) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    // Command 0x80 (report id 0, then the block with its checksum 0x7f), then its reply, which
    // carries the version 1.7 in bytes 1 and 2 of the block.
    EXPECT_NE(program.Trace().find("FW version:01-07"), std::string::npos) << program.Trace();
    const std::string reports = program.VirtualMouseReports();
    const size_t command = reports.find("set-feature 00800000000000007f\n");
    ASSERT_NE(command, std::string::npos) << reports;
    const size_t reply = reports.find("get-feature 00", command);
    ASSERT_NE(reply, std::string::npos) << reports;
    EXPECT_EQ(reports.substr(reply + 16, 4), "0107") << reports.substr(reply, 32);

    SetXSensitivity(program, 7);
    ASSERT_TRUE(program.ApplyAndWait());
    ASSERT_TRUE(WaitUntil([&] { return program.MouseState().banks[0].settingsPage[0x4A] == 140; }));
    EXPECT_EQ(program.MouseState(), ExpectedAfterApply(program));
}

TEST_F(RealProgramE2e, ADpiSwitchOnTheMouseShowsItsBalloonAndTheDpiReadBack) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    const size_t before = program.VirtualMouseReports().size();
    // Stage 2 chosen on the mouse (event code 1, value 2): the program reads the bank and the
    // settings page (commands 0x82 and 0x8c) for the DPI it shows, then shows the balloon.
    ASSERT_TRUE(program.SendVirtualMouseEvent("0607010200000000"));
    const auto readBack = [&] {
        const std::string after = program.VirtualMouseReports().substr(before);
        const size_t bank = after.find("set-feature 0082");
        return bank != std::string::npos &&
               after.find("set-feature 008c", bank) != std::string::npos;
    };
    EXPECT_TRUE(WaitUntil(readBack)) << "the event was not followed by the reads it asks for:\n"
                                     << program.VirtualMouseReports().substr(before);
    EXPECT_TRUE(WaitUntil([&] {
        const std::string trace = program.Trace();
        const size_t balloon = trace.find("Balloon \\\"Info\\\": ");
        return balloon != std::string::npos && trace.find(" DPI)", balloon) != std::string::npos;
    })) << "no DPI balloon; the program traced:\n"
        << program.Trace();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    program.Screenshot("e2e-real-program-dpi-balloon");
}

TEST_F(RealProgramE2e, PulledOutItHidesAndPluggedInAgainItIsFoundAndApplyReachesIt) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.UnplugVirtualMouse());
    EXPECT_TRUE(WaitUntil([&] { return !program.MainWindowVisible(); }))
        << "the window stayed after the mouse was pulled out";
    EXPECT_TRUE(WaitUntil([&] { return !TrayIconShows(program); }))
        << "the tray icon stayed after the mouse was pulled out";
    EXPECT_TRUE(program.Running());

    PlugInAgainAndApply(program, 4);
}

TEST_F(RealProgramE2e, PulledOutDuringApplyItStaysUsableAndTheNextApplyIsComplete) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    SetXSensitivity(program, 9);
    // Apply takes over three seconds of the mouse's pauses; pull it out in the middle.
    program.Click(951, 619);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(program.UnplugVirtualMouse());
    ASSERT_TRUE(WaitUntil([&] { return !program.MainWindowVisible(); }));
    EXPECT_TRUE(program.Running());

    PlugInAgainAndApply(program, 8);
}

// The command line reaches the mouse the same way, through the HID class driver.
TEST_F(RealProgramE2e, VentrioctlAppliesThroughTheDevice) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.PlugVirtualMouse());
    const std::string wine = std::getenv("WINE");
    const std::string ventrioctl = std::string(std::getenv("VENTRIO_E2E_BIN")) + "/ventrioctl.exe";
    std::string folder = "Z:" + program.Folder().string();
    std::replace(folder.begin(), folder.end(), '/', '\\');
    const std::string output =
        Shell("'" + wine + "' '" + ventrioctl + "' apply --device --dir '" + folder + "'");
    EXPECT_NE(output.find("to the mouse: 50 reports"), std::string::npos) << output;
    EXPECT_EQ(program.MouseState(), ExpectedAfterApply(program));
}

}  // namespace
}  // namespace ventrio::e2e
