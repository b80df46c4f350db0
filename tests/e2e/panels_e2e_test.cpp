// The settings panels as a user works them in the running program: each section opened by its
// header, one change clicked into its panel, then Apply; the simulated mouse, the saved profile
// and (for the pointer panels) the Windows settings show it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/main_window_model.h"
#include "device/upload.h"
#include "panels/angle_snap_model.h"
#include "panels/dpi_stages_model.h"
#include "panels/lighting_model.h"
#include "panels/scroll_speed_model.h"
#include "panels/settings_container_model.h"
#include "panels/speed_dial.h"
#include "tests/e2e/program_under_test.h"

namespace ventrio::e2e {
namespace {

enum Section {
    kDpiStages,
    kLighting,
    kPollingRate,
    kPointerSpeed,
    kDoubleClick,
    kScrollSpeed,
    kAngleSnap
};

struct Point {
    int x = 0;
    int y = 0;
};

Point Centre(const PixelRect& rect) {
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A panel open on its own, its controls clicked at panel coordinates.
class OpenPanel {
  public:
    // Opens `section` by a click on its header; every other section is closed.
    OpenPanel(ProgramUnderTest& program, Section section) : m_program(program) {
        const PixelRect container = MainWindowModel::kContainer;
        // With every section closed, the headers stand where the first layout puts them.
        m_header = SettingsContainerModel({}).HeaderRect(section);
        m_header.left += container.left;
        m_header.right += container.left;
        m_header.top += container.top;
        m_header.bottom += container.top;
        ClickHeader();
    }
    // Closes it again by the same header.
    ~OpenPanel() { ClickHeader(); }
    OpenPanel(const OpenPanel&) = delete;
    OpenPanel& operator=(const OpenPanel&) = delete;

    void Click(Point at) { m_program.Click(m_header.left + at.x, m_header.bottom + at.y); }
    void Click(int x, int y) { Click(Point{x, y}); }

  private:
    void ClickHeader() { m_program.Click(m_header.left + 100, m_header.top + 10); }

    ProgramUnderTest& m_program;
    PixelRect m_header;
};

// The one mouse settings page the program sends (bank 0).
const SimArea& SettingsPage(const SimState& state) {
    return state.banks[0].settingsPage;
}

TEST(PanelsE2e, MouseSettingsPanelsReachTheMouseAndTheProfileOnApply) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    const ConfigRecord saved = program.RecordOf("config0.bin");
    const SimState mouseBefore = program.MouseState();
    // What the data set's profile holds, which the changes below are chosen against.
    ASSERT_EQ(saved[rec::StageEnabled(1)], 1);
    ASSERT_EQ(saved[rec::StageEnabled(3)], 1);
    ASSERT_EQ(saved[rec::StageEnabled(4)], 1);
    ASSERT_EQ(saved[rec::kLightingMode], 1);
    ASSERT_EQ(saved[rec::kPollingDivisor], 1);
    ASSERT_EQ(saved[rec::kAngleSnap], 0);

    {
        OpenPanel dpi(program, kDpiStages);
        // A click halfway up stage 2's slider: 1 + 215 * 85 / 170.
        const PixelRect slider2 = DpiStagesModel::Rects(2).marker;
        dpi.Click(slider2.left + 3, slider2.bottom - 85);
        dpi.Click(Centre(DpiStagesModel::Rects(4).toggle));  // stage 4 leaves the cycle

        // The system's colour chooser: cancelled for stage 3, confirmed as it opens (black) for
        // stage 1.
        for (const int stage : {3, 1}) {
            dpi.Click(Centre(DpiStagesModel::Rects(stage).swatch));
            ASSERT_TRUE(WaitUntil([&] { return program.FindWindow("Color").has_value(); }))
                << "no colour chooser for stage " << stage;
            program.Screenshot("e2e-panels-colour-chooser");
            program.Key(stage == 3 ? "Escape" : "Return", false);
            ASSERT_TRUE(WaitUntil([&] { return !program.FindWindow("Color").has_value(); }));
        }
        program.Screenshot("e2e-panels-dpi-stages");
    }
    {
        OpenPanel lighting(program, kLighting);
        lighting.Click(Centre(LightingModel::Row(2).radio));
        // 1 + 5 * 80 / 128 on the slider of mode 2.
        const PixelRect slider2 = LightingModel::Row(2).marker;
        lighting.Click(slider2.left + 80, slider2.top + 4);
        program.Screenshot("e2e-panels-lighting");
    }
    {
        OpenPanel polling(program, kPollingRate);
        polling.Click(121 - 35, 66 - 35);  // the upper left quarter of the dial: 125 Hz
        program.Screenshot("e2e-panels-polling-rate");
    }
    {
        OpenPanel angleSnap(program, kAngleSnap);
        angleSnap.Click(Centre(AngleSnapModel::kOnRadio));
        program.Screenshot("e2e-panels-angle-snap");
    }
    // Nothing reached the mouse or the profile before Apply.
    EXPECT_EQ(program.RecordOf("config0.bin"), saved);
    EXPECT_EQ(program.MouseState(), mouseBefore);

    ASSERT_TRUE(program.ApplyAndWait());
    ConfigRecord expected = saved;
    expected[rec::StageResolution(2)] = 108;
    expected[rec::StageEnabled(4)] = 0;
    expected[rec::StageColour(1)] = 0;
    expected[rec::StageColour(1) + 1] = 0;
    expected[rec::StageColour(1) + 2] = 0;
    expected[rec::kLightingMode] = 2;
    expected[rec::kLightingLevel + 1] = 4;
    expected[rec::kPollingDivisor] = 8;
    expected[rec::kAngleSnap] = 1;
    EXPECT_EQ(program.RecordOf("config0.bin"), expected);

    const SimState mouse = program.MouseState();
    const SimArea& page = SettingsPage(mouse);
    EXPECT_EQ(page[page::kStageResolution + 1], 54) << "stage 2 in units of 100 DPI";
    EXPECT_EQ(page[page::kStageMask], 0b0111) << "stages 1 to 3 in the cycle";
    EXPECT_EQ(page[page::kStageColours], 0);
    EXPECT_EQ(page[page::kStageColours + 1], 0);
    EXPECT_EQ(page[page::kStageColours + 2], 0);
    EXPECT_EQ(page[page::kStageColours + 6], saved[rec::StageColour(3)]) << "stage 3 kept";
    EXPECT_EQ(page[page::kLighting], 2);
    EXPECT_EQ(page[page::kLighting + 1], 4);
    EXPECT_EQ(mouse.banks[0].pollingDivisor, 8);
    EXPECT_EQ(page[page::kAngleSnap], 0x84);
}

// The Windows settings as a Wine process sees them: what the registry holds for them.
class WindowsSettings {
  public:
    static std::string Query(const std::string& key, const std::string& value) {
        const std::string output = Shell(Wine() + " reg query '" + key + "' /v " + value);
        // "    NAME    REG_SZ    DATA"
        const size_t type = output.find("REG_");
        if (type == std::string::npos) {
            return "";
        }
        const size_t data = output.find_first_not_of(' ', output.find(' ', type));
        const size_t end = output.find_first_of("\r\n", data);
        return data == std::string::npos ? "" : output.substr(data, end - data);
    }
    static void Set(const std::string& key, const std::string& value, const std::string& data) {
        Shell(Wine() + " reg add '" + key + "' /v " + value + " /d " + data + " /f");
    }
    static void Delete(const std::string& key, const std::string& value) {
        Shell(Wine() + " reg delete '" + key + "' /v " + value + " /f");
    }

  private:
    static std::string Wine() {
        const char* wine = std::getenv("WINE");
        return wine != nullptr ? wine : "wine64";
    }
};

constexpr char kMouseKey[] = "HKCU\\Control Panel\\Mouse";
// Settings changed without writing the user profile last while Wine runs, under this key.
constexpr char kTemporaryDesktopKey[] =
    "HKCU\\Software\\Wine\\Temporary System Parameters\\Control Panel\\Desktop";

// The prefix serves the other tests: the settings a test changes are put back as they were.
class KeepWindowsSettings {
  public:
    KeepWindowsSettings() : m_doubleClick(WindowsSettings::Query(kMouseKey, "DoubleClickSpeed")) {}
    ~KeepWindowsSettings() {
        WindowsSettings::Set(kMouseKey, "DoubleClickSpeed",
                             m_doubleClick.empty() ? "500" : m_doubleClick);
        WindowsSettings::Delete(kTemporaryDesktopKey, "WheelScrollLines");
    }
    KeepWindowsSettings(const KeepWindowsSettings&) = delete;
    KeepWindowsSettings& operator=(const KeepWindowsSettings&) = delete;

  private:
    std::string m_doubleClick;
};

TEST(PanelsE2e, PointerPanelsReachWindowsAndTheProfileOnApply) {
    const KeepWindowsSettings keep;
    // A double-click time the profile's level 6 (550 ms) and the change to level 7 do not give.
    WindowsSettings::Set(kMouseKey, "DoubleClickSpeed", "500");

    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    const ConfigRecord saved = program.RecordOf("config0.bin");
    ASSERT_EQ(saved[rec::kPageScroll], 0);
    ASSERT_EQ(saved[rec::kScrollLines], 3);
    ASSERT_EQ(saved[rec::kDoubleClickSpeed], 6);

    {
        OpenPanel speed(program, kPointerSpeed);
        // Near the right end of the half ring: the fastest level.
        speed.Click(kSpeedDialCentreX + 55, kSpeedDialCentreY - 10);
        program.Screenshot("e2e-panels-pointer-speed");
    }
    {
        OpenPanel doubleClick(program, kDoubleClick);
        doubleClick.Click(kSpeedDialCentreX, kSpeedDialCentreY - 60);  // the top: level 7
        program.Screenshot("e2e-panels-double-click");
    }
    {
        OpenPanel scroll(program, kScrollSpeed);
        scroll.Click(Centre(ScrollSpeedLayout::kUpArrow));
        scroll.Click(Centre(ScrollSpeedLayout::kUpArrow));
        program.Screenshot("e2e-panels-scroll-speed");
    }
    EXPECT_EQ(WindowsSettings::Query(kMouseKey, "DoubleClickSpeed"), "500")
        << "Windows changed before Apply";

    ASSERT_TRUE(program.ApplyAndWait());
    ConfigRecord expected = saved;
    expected[rec::kPointerSpeed] = 11;
    expected[rec::kDoubleClickSpeed] = 7;
    expected[rec::kScrollLines] = 5;
    EXPECT_EQ(program.RecordOf("config0.bin"), expected);

    // 900 - 70 * (7 - 1) ms, kept in the user profile; the wheel's five lines only while Wine
    // runs. Wine keeps no pointer speed that could be read back.
    EXPECT_TRUE(WaitUntil([] {
        return WindowsSettings::Query(kMouseKey, "DoubleClickSpeed") == "480";
    })) << WindowsSettings::Query(kMouseKey, "DoubleClickSpeed");
    EXPECT_EQ(WindowsSettings::Query(kTemporaryDesktopKey, "WheelScrollLines"), "5");
}

}  // namespace
}  // namespace ventrio::e2e
