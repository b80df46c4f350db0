/*
 * Checks the factory data set the build installs beside the programs against the copies captured
 * in tests/data. It then loads that set as start-up does and applies it to the simulated mouse.
 * The fixture copies the set into a temporary folder before LoadProfileAtStartup reads it, so each
 * test works on its own files. The apply test compares every report with the captured log line by
 * line, and the saved file with the captured config0.bin.
 */
#include "tools/factory/factory_dataset.h"
#include "macro/macro_encoder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/profile_loading.h"
#include "platform/ini_file.h"
#include "profiles/apply.h"
#include "tests/native/device_fixture.h"
#include "tests/native/test_support.h"
#include "text/localisation.h"

namespace ventrio {
namespace {

// VENTRIO_OUTPUT_DIR is the folder where the build places the programs and the installed data set.
const std::filesystem::path kOutput = VENTRIO_OUTPUT_DIR;
// Captured once, as tests/data/README.md says.
const std::filesystem::path kCaptured =
    std::filesystem::path(VENTRIO_SOURCE_DIR) / "tests" / "data";

// Splits text at newlines. getline drops each newline, so a final one adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(FactoryDataSet, TheBuildInstalledEveryFileBesideThePrograms) {
    const std::vector<uint8_t> captured = test::ReadBytes(kCaptured / "config0.bin");
    // All seven installed configurations, config.bin and the six profile files, must equal the
    // captured file of kConfigFileSize bytes.
    ASSERT_EQ(captured.size(), kConfigFileSize);
    for (const char* name : {"config.bin", "config0.bin", "config1.bin", "config2.bin",
                             "config3.bin", "config4.bin", "config5.bin"}) {
        EXPECT_EQ(test::ReadBytes(kOutput / name), captured) << name;
    }
    const IniFile base(kOutput / "str.ini");
    EXPECT_EQ(base.GetString("Profile", "ItemCount"), "1");
    EXPECT_EQ(base.GetString("Profile", "Item0"), "Profile 1");
    EXPECT_EQ(base.GetString("Profile", "CurProfileName"), "Profile 1");
    // Each of the six label files holds the same labels in every language, with English selected.
    // The trailing space in Item3 is part of the label.
    for (int i = 0; i < 6; ++i) {
        const IniFile labels(kOutput / ("str" + std::to_string(i) + ".ini"));
        EXPECT_EQ(labels.GetString("Skins", "Lan"), "EN");
        EXPECT_EQ(labels.GetString("Setting-EN", "Item3"), "Scroll ");
        EXPECT_EQ(labels.GetString("Setting-DE", "Item5"), "Zurück");
        EXPECT_EQ(labels.GetString("Setting-CHS", "Item1"), "左键");
        EXPECT_EQ(labels.GetString("Setting-CHT", "Item7"), "DPI -");
    }
    // The macro list is UTF-16 with CRLF line ends and holds no macro.
    EXPECT_EQ(test::ReadBytes(kOutput / "record.ini"),
              test::Utf16File("[MacroName]\r\nMacroCount=0\r\n0=\r\n"));
}

// The generated data set in a folder of its own, loaded as start-up loads it.
class FactoryDataSetLoaded : public ::testing::Test {
  protected:
    void SetUp() override {
        test::CopyFactoryDataSet(m_dir.Path());
        LoadProfileAtStartup(m_files, m_state, m_localisation);
    }

    test::TempDir m_dir;
    ConfigState m_state;
    ConfigFiles m_files{m_state, m_dir.Path(), RebuildMacroAreaFromStore};
    Localisation m_localisation;
};

TEST_F(FactoryDataSetLoaded, StartUpLoadsTheFirstProfileInEnglish) {
    EXPECT_EQ(m_state.ProfileIndex, 0);
    EXPECT_EQ(m_localisation.code, "EN");
    EXPECT_EQ(m_state.working, FactoryRecord());
    EXPECT_EQ(m_state.backup, FactoryRecord());
    EXPECT_EQ(m_state.labels,
              (LabelList{"Click", "Menu", "Scroll ", "Forward", "Back", "DPI +", "DPI -"}));
}

// Applied to a factory mouse, the profile sends the captured reports, one for one, and is saved
// back unchanged.
TEST_F(FactoryDataSetLoaded, AnApplyOfTheFactoryProfileSendsTheCapturedReports) {
    test::SimRig rig;
    // The device must be found first, as at start-up, before Apply can send anything.
    ASSERT_TRUE(FindDeviceAtStartup(rig.link, m_state.working));
    RecordingPointerSettings pointer;
    ASSERT_TRUE(Apply(rig.link, m_state, m_files, pointer));

    EXPECT_EQ(test::Describe(rig.mouse->ReportLog()),
              Lines(test::ReadText(kCaptured / "apply-reports.txt")));
    EXPECT_EQ(test::ReadBytes(m_dir / "config0.bin"), test::ReadBytes(kCaptured / "config0.bin"));
}

}  // namespace
}  // namespace ventrio
