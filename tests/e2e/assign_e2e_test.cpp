// Assigning functions to buttons as a user does it: a row's menu opened with a click, one item
// chosen with the mouse and one with the keyboard, a key captured in the key dialog, a stored
// macro with a run mode chosen in the macro dialog; Apply sends the button table the profile
// file describes, and the rows' labels are saved with it. The last Click button's menu never
// opens.
#include <gtest/gtest.h>

#include <unistd.h>

#include "macro/macro_store.h"
#include "platform/hex.h"
#include "platform/ini_file.h"
#include "tests/e2e/program_under_test.h"

namespace ventrio::e2e {
namespace {

// Client coordinates of the main window: the section that opens the rows, the rows' middle,
// and where the assignment menu opens beside a row (its right edge plus 5, its top).
constexpr int kButtonSectionX = 140, kButtonSectionY = 117;
constexpr int kRowX = 185;
constexpr int kMenuLeft = 255;
constexpr int kMenuItemHeight = 20;
// The menu window's frame above its first item.
constexpr int kMenuFrame = 3;

int RowTop(int row) {
    return 154 + 20 * row;
}

// The middle of item `item` of the menu of row `row`.
int MenuItemY(int row, int item) {
    return RowTop(row) + kMenuFrame + kMenuItemHeight * item + kMenuItemHeight / 2;
}

constexpr uint32_t kMenuItemRed = 0x6F2929;  // an item's background, as the skin draws it
constexpr uint32_t kMenuSelectedRed = 0x8F2020;

// Clicks row `row` and waits for its menu.
bool OpenRowMenu(ProgramUnderTest& program, int row) {
    program.Click(kRowX, RowTop(row) + 8);
    return WaitUntil([&] {
        const uint32_t pixel =
            ProgramUnderTest::PixelIn(program.MainWindow(), kMenuLeft + 100, MenuItemY(row, 0));
        return pixel == kMenuItemRed || pixel == kMenuSelectedRed;
    });
}

std::optional<unsigned long> WaitForWindow(const ProgramUnderTest& program,
                                           const std::string& title) {
    std::optional<unsigned long> window;
    WaitUntil([&] { return (window = program.FindWindow(title)).has_value(); });
    return window;
}

std::string Slot(const SimArea& table, size_t slot) {
    return HexString(std::span(table).subspan(4 * slot, 4), " ");
}

std::string VentrioctlButtonTable(const std::filesystem::path& file) {
    const std::filesystem::path tools =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string json =
        Shell((tools / "ventrioctl").string() + " button-table '" + file.string() + "' --json");
    // {"buttonTable": "<256 hex digits>"}
    const size_t open = json.find('"', json.find(':'));
    return open == std::string::npos ? json : json.substr(open + 1, 256);
}

TEST(AssignE2e, MenusAndDialogsAssignWhatApplySendsToTheMouse) {
    ProgramUnderTest program([](const std::filesystem::path& folder) {
        MacroStore store(folder / "record.ini");
        store.WriteMacroNames({"Macro_1", "Macro_2", "Fire"});
        for (const char* name : {"Macro_1", "Macro_2", "Fire"}) {
            store.WriteMacro(
                Macro{.name = name, .lines = {PressLine("A"), DelayLine(50), ReleaseLine("A")}});
        }
    });
    ASSERT_TRUE(program.Start());
    const SimArea factoryTable = program.MouseState().banks[0].buttonTable;
    program.Click(kButtonSectionX, kButtonSectionY);

    // Button 3 with the mouse: "Double-Click", the sixth item.
    ASSERT_TRUE(OpenRowMenu(program, 2)) << "the menu of row 3 did not open";
    program.Screenshot("e2e-assign-menu");
    program.Click(kMenuLeft + 60, MenuItemY(2, 5));

    // Button 4 with the keyboard: down to "Multimedia Commands +", into its list, down to "Mute".
    ASSERT_TRUE(OpenRowMenu(program, 3)) << "the menu of row 4 did not open";
    program.Key("Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return",
                false);

    // Button 6: a key pressed in the key dialog, then OK.
    ASSERT_TRUE(OpenRowMenu(program, 5)) << "the menu of row 6 did not open";
    program.Click(kMenuLeft + 60, MenuItemY(5, 10));
    const auto keyDialog = WaitForWindow(program, "Please assign a key");
    ASSERT_TRUE(keyDialog) << "no key dialog";
    program.Key("F7", false);
    program.Screenshot("e2e-assign-key-dialog");
    program.ClickIn(*keyDialog, 260, 262);
    ASSERT_TRUE(WaitUntil([&] { return !program.FindWindow("Please assign a key"); }));

    // Button 7: the third stored macro with the second run mode.
    ASSERT_TRUE(OpenRowMenu(program, 6)) << "the menu of row 7 did not open";
    program.Click(kMenuLeft + 60, MenuItemY(6, 11));
    const auto macroDialog = WaitForWindow(program, "Please select a macro!");
    ASSERT_TRUE(macroDialog) << "no macro dialog";
    program.ClickIn(*macroDialog, 60, 136);  // the field opens the list
    program.ClickIn(*macroDialog, 60, 185);  // its third line
    program.ClickIn(*macroDialog, 228, 136);
    program.Screenshot("e2e-assign-macro-dialog");
    program.ClickIn(*macroDialog, 270, 262);
    ASSERT_TRUE(WaitUntil([&] { return !program.FindWindow("Please select a macro!"); }));

    // Nothing reaches the mouse or the files before Apply.
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kButtonFunction + 2], 2);
    EXPECT_EQ(program.MouseState().banks[0].buttonTable, factoryTable);
    ASSERT_TRUE(program.ApplyAndWait());

    const ConfigRecord saved = program.RecordOf("config0.bin");
    EXPECT_EQ(saved[rec::kButtonFunction + 2], 5);
    EXPECT_EQ(saved[rec::kButtonFunction + 3], 7);
    EXPECT_EQ(saved[rec::kButtonFunction + 5], 10);
    EXPECT_EQ(saved[rec::kButtonFunction + 6], 11);
    const SimState mouse = program.MouseState();
    const auto& table = mouse.banks[0].buttonTable;
    EXPECT_EQ(HexString(table), VentrioctlButtonTable(program.Folder() / "config0.bin"));
    EXPECT_EQ(Slot(table, 0), "01 00 F0 00") << "button 1 untouched";
    EXPECT_EQ(Slot(table, 2), "0A F0 1E 02");
    EXPECT_EQ(Slot(table, 4), "03 00 E2 00") << "button 4 sits in slot 4";
    EXPECT_EQ(Slot(table, 5), "00 00 40 00");
    EXPECT_EQ(Slot(table, 6), "09 01 03 00");

    IniFile labels(program.Folder() / "str0.ini");
    EXPECT_EQ(labels.GetString("Setting-EN", "Item3"), "Double-Click");
    EXPECT_EQ(labels.GetString("Setting-EN", "Item4"), "Mute");
    EXPECT_EQ(labels.GetString("Setting-EN", "Item6"), "Assign Keyboard Key-F7");
    EXPECT_EQ(labels.GetString("Setting-EN", "Item7"), "Macro:Fire");
}

TEST(AssignE2e, TheLastClickButtonsMenuNeverOpens) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    program.Click(kButtonSectionX, kButtonSectionY);
    program.Click(kRowX, RowTop(0) + 8);
    ASSERT_TRUE(WaitForWindow(program, "ATTENTION!!")) << "no message";
    program.Key("Return", false);
    ASSERT_TRUE(WaitUntil([&] { return !program.FindWindow("ATTENTION!!"); }));
    // Another row's menu opens, and Escape closes it with nothing chosen.
    ASSERT_TRUE(OpenRowMenu(program, 1));
    program.Key("Escape", false);
    ASSERT_TRUE(program.ApplyAndWait());
    EXPECT_EQ(Slot(program.MouseState().banks[0].buttonTable, 0), "01 00 F0 00");
    EXPECT_EQ(Slot(program.MouseState().banks[0].buttonTable, 1), "01 00 F1 00");
}

}  // namespace
}  // namespace ventrio::e2e
