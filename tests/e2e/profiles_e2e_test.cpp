// The profile manager as a user works it: Config opens the page, New adds a name, the close
// button writes the list and switches to the profile chosen, Apply sends that profile's settings
// to the mouse, and a deleted profile takes its settings with it while the later ones keep
// theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "config/config_files.h"
#include "platform/ini_file.h"
#include "tests/e2e/program_under_test.h"

namespace ventrio::e2e {
namespace {

// Client coordinates of the main window: its Config button, and the page's controls (the page's
// top-left corner lies at (0, 32)).
constexpr int kConfigX = 54, kConfigY = 619;
constexpr int kPageY = 32;
constexpr int kNewX = 20, kNewY = kPageY + 586;
constexpr int kDeleteX = 130, kDeleteY = kPageY + 586;
constexpr int kCloseX = 247, kCloseY = kPageY + 15;
constexpr int kRowX = 60;
int RowY(int row) {
    return kPageY + 31 + row * 20 + 10;
}

// Apply, waiting until it has saved the current profile's file, which is not always config0.bin.
constexpr int kApplyX = 951, kApplyY = 619;
bool ApplyAndWaitFor(ProgramUnderTest& program, const std::string& profileFile) {
    const std::filesystem::path file = program.Folder() / profileFile;
    const auto written = std::filesystem::last_write_time(file);
    program.Click(kApplyX, kApplyY);
    return WaitUntil([&] { return std::filesystem::last_write_time(file) != written; }) &&
           program.WaitUntilResponsive();
}

int MouseX(const ProgramUnderTest& program) {
    return program.MouseState().banks[0].settingsPage[0x4A];
}

void SetXSensitivity(const std::filesystem::path& file, int value) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(1 + rec::kXSensitivity);
    stream.put(static_cast<char>(value));
}

// The stored list, and profiles whose X sensitivity tells them apart.
void PrepareProfiles(const std::filesystem::path& folder, const std::vector<std::string>& names,
                     const std::string& current, const std::vector<int>& xSensitivities) {
    IniFile list(folder / kBaseLabelName);
    list.WriteString("Profile", "ItemCount", std::to_string(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        list.WriteString("Profile", "Item" + std::to_string(i), names[i]);
    }
    list.WriteString("Profile", "CurProfileName", current);
    for (size_t i = 0; i < xSensitivities.size(); ++i) {
        SetXSensitivity(folder / ProfileConfigName(static_cast<int>(i)), xSensitivities[i]);
    }
}

// The path under which the program, in Wine, sees a file of the test's.
std::string WindowsPathOf(const std::filesystem::path& path) {
    std::string text = "Z:" + path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// The items of the list's context menu, 20 pixels each from the pointer down.
enum class MenuItem { Delete, Edit, Copy, Load, Save };
void ChooseFromContextMenu(ProgramUnderTest& program, int row, MenuItem item) {
    program.Click(kRowX, RowY(row), 3);
    program.ClickBesidePointer(30, 2 + static_cast<int>(item) * 20 + 10);
}

// Types a full path into the file dialog with this title and confirms it.
bool AnswerFileDialog(ProgramUnderTest& program, const std::string& title,
                      const std::filesystem::path& file) {
    if (!WaitUntil([&] { return program.FindWindow(title).has_value(); })) {
        return false;
    }
    program.Type(WindowsPathOf(file));
    program.Key("Return", false);
    return WaitUntil([&] { return !program.FindWindow(title).has_value(); });
}

std::string ListEntry(const ProgramUnderTest& program, const std::string& key) {
    return IniFile(program.Folder() / kBaseLabelName).GetString("Profile", key);
}

TEST(ProfilesE2e, ConfigNewAndCloseListTwoProfiles) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    ASSERT_EQ(ListEntry(program, "ItemCount"), "1");

    program.Click(kConfigX, kConfigY);
    program.Click(kNewX, kNewY);
    program.Screenshot("e2e-profiles-page-open");
    program.Click(kCloseX, kCloseY);
    ASSERT_TRUE(WaitUntil([&] { return ListEntry(program, "ItemCount") == "2"; }))
        << "the list was not written";
    EXPECT_EQ(ListEntry(program, "Item0"), "Profile 1");
    EXPECT_EQ(ListEntry(program, "Item1"), "Profile 2");
    EXPECT_EQ(ListEntry(program, "CurProfileName"), "Profile 2");
    // The new profile starts from the factory configuration.
    EXPECT_EQ(program.RecordOf("config1.bin"), program.RecordOf("config.bin"));
    ASSERT_TRUE(program.WaitUntilResponsive());
    program.Screenshot("e2e-profiles-page-closed");
}

TEST(ProfilesE2e, ASwitchedProfileReachesTheMouseWithApply) {
    ProgramUnderTest program([](const std::filesystem::path& folder) {
        PrepareProfiles(folder, {"Desktop", "Game"}, "Desktop", {4, 9});
    });
    ASSERT_TRUE(program.Start());

    program.Click(kConfigX, kConfigY);
    program.Click(kRowX, RowY(1));
    program.Click(kCloseX, kCloseY);
    ASSERT_TRUE(WaitUntil([&] { return ListEntry(program, "CurProfileName") == "Game"; }));
    ASSERT_TRUE(program.WaitUntilResponsive());
    ASSERT_TRUE(ApplyAndWaitFor(program, "config1.bin"));
    EXPECT_TRUE(WaitUntil([&] { return MouseX(program) == 9 * 20; })) << MouseX(program);
    EXPECT_EQ(program.RecordOf("config1.bin")[rec::kXSensitivity], 9);
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kXSensitivity], 4);
}

TEST(ProfilesE2e, DeletingTheMiddleOfThreeLeavesTheThirdItsSettings) {
    ProgramUnderTest program([](const std::filesystem::path& folder) {
        PrepareProfiles(folder, {"A", "B", "C"}, "A", {3, 5, 7});
    });
    ASSERT_TRUE(program.Start());

    program.Click(kConfigX, kConfigY);
    program.Click(kRowX, RowY(1));
    program.Click(kDeleteX, kDeleteY);
    program.Click(kCloseX, kCloseY);
    ASSERT_TRUE(WaitUntil([&] { return ListEntry(program, "ItemCount") == "2"; }));
    EXPECT_EQ(ListEntry(program, "Item1"), "C");
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kXSensitivity], 3);
    EXPECT_EQ(program.RecordOf("config1.bin")[rec::kXSensitivity], 7);  // C's, moved up with it
    // The place C left starts afresh for the next new profile.
    EXPECT_EQ(program.RecordOf("config2.bin"), program.RecordOf("config.bin"));

    // C is what reaches the mouse once chosen and applied.
    ASSERT_TRUE(program.WaitUntilResponsive());
    program.Click(kConfigX, kConfigY);
    program.Click(kRowX, RowY(1));
    program.Click(kCloseX, kCloseY);
    ASSERT_TRUE(WaitUntil([&] { return ListEntry(program, "CurProfileName") == "C"; }));
    ASSERT_TRUE(program.WaitUntilResponsive());
    ASSERT_TRUE(ApplyAndWaitFor(program, "config1.bin"));
    EXPECT_TRUE(WaitUntil([&] { return MouseX(program) == 7 * 20; })) << MouseX(program);
}

TEST(ProfilesE2e, SaveAndLoadGoThroughTheFileDialogs) {
    ProgramUnderTest program([](const std::filesystem::path& folder) {
        PrepareProfiles(folder, {"Desktop", "Game"}, "Desktop", {4, 5});
        // A profile file from elsewhere, with its labels beside it.
        std::filesystem::copy_file(folder / "config0.bin", folder / "shared.bin");
        SetXSensitivity(folder / "shared.bin", 8);
        std::filesystem::copy_file(folder / "str0.ini", folder / "shared.ini");
    });
    ASSERT_TRUE(program.Start());
    program.Click(kConfigX, kConfigY);

    // Save: the record of the current profile goes into the file chosen.
    ChooseFromContextMenu(program, 0, MenuItem::Save);
    ASSERT_TRUE(AnswerFileDialog(program, "Save As", program.Folder() / "exported.bin"))
        << "no save dialog";
    ASSERT_TRUE(
        WaitUntil([&] { return std::filesystem::exists(program.Folder() / "exported.bin"); }));
    EXPECT_EQ(program.RecordOf("exported.bin")[rec::kXSensitivity], 4);
    EXPECT_TRUE(std::filesystem::exists(program.Folder() / "exported.ini"));

    // Load into Game: closing on Game makes the loaded record Game's, and Apply sends it.
    program.Click(kRowX, RowY(1));
    ChooseFromContextMenu(program, 1, MenuItem::Load);
    ASSERT_TRUE(AnswerFileDialog(program, "Open", program.Folder() / "shared.bin"))
        << "no open dialog";
    program.Click(kCloseX, kCloseY);
    ASSERT_TRUE(WaitUntil([&] { return ListEntry(program, "CurProfileName") == "Game"; }));
    ASSERT_TRUE(program.WaitUntilResponsive());
    ASSERT_TRUE(ApplyAndWaitFor(program, "config1.bin"));
    EXPECT_TRUE(WaitUntil([&] { return MouseX(program) == 8 * 20; })) << MouseX(program);
    EXPECT_EQ(program.RecordOf("config1.bin")[rec::kXSensitivity], 8);
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kXSensitivity], 4);
}

}  // namespace
}  // namespace ventrio::e2e
