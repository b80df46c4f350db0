// The macro manager as a user works it, from the main window's Macro Manager section: a macro
// recorded from real key presses lands in the macro store, OK puts it into the record and Apply
// into the mouse's macro slot; deleting a macro keeps the buttons on the macros they played.
#include <gtest/gtest.h>

#include <fstream>

#include "assign/button_catalogue.h"
#include "config/config_files.h"
#include "macro/macro_store.h"
#include "platform/ini_file.h"
#include "tests/e2e/program_under_test.h"

namespace ventrio::e2e {
namespace {

using Names = std::vector<std::string>;
using Lines = std::vector<std::string>;

// Client coordinates: the main window's Macro Manager section, and the manager's controls.
constexpr int kMacroSectionX = 140, kMacroSectionY = 150;
constexpr int kNameX = 60, kFirstNameY = 89;
constexpr int kNewX = 46, kDeleteX = 106, kNewDeleteY = 379;
constexpr int kRecordX = 340, kRecordY = 99;
constexpr int kOkX = 325, kOkY = 408;
constexpr char kManagerTitle[] = "Macro Manager";

// The first 128 bytes of a macro block as the mouse gets them: `bytes`, then zeros.
SimArea Slot(std::initializer_list<uint8_t> bytes) {
    SimArea slot{};
    std::copy(bytes.begin(), bytes.end(), slot.begin());
    return slot;
}

SimArea SlotOf(const ConfigRecord& record, size_t block) {
    SimArea slot{};
    std::copy_n(record.MacroBlock(block).begin(), slot.size(), slot.begin());
    return slot;
}

// Button `button` (from 0) of the first profile plays macro `index` once, its label naming it.
void AssignMacro(const std::filesystem::path& folder, size_t button, uint8_t index,
                 const std::string& name, int profile = 0) {
    std::fstream file(folder / ProfileConfigName(profile),
                      std::ios::in | std::ios::out | std::ios::binary);
    const auto put = [&](size_t offset, uint8_t value) {
        file.seekp(static_cast<std::streamoff>(1 + offset + button));
        file.put(static_cast<char>(value));
    };
    put(rec::kButtonFunction, kFunctionMacro);
    put(rec::kMacroIndex, index);
    put(rec::kMacroRunMode, 0);
    file.close();
    IniFile labels(folder / ProfileLabelName(profile));
    labels.WriteString("Setting-EN", "Item" + std::to_string(button + 1), "Macro:" + name);
}

unsigned long OpenManager(ProgramUnderTest& program) {
    program.Click(kMacroSectionX, kMacroSectionY);
    std::optional<unsigned long> manager;
    WaitUntil([&] { return (manager = program.FindWindow(kManagerTitle)).has_value(); });
    return manager.value_or(0);
}

// OK, and the main window answering again.
bool CloseWithOk(ProgramUnderTest& program, unsigned long manager) {
    program.ClickIn(manager, kOkX, kOkY);
    return WaitUntil([&] { return !program.FindWindow(kManagerTitle).has_value(); }) &&
           program.WaitUntilResponsive();
}

TEST(MacroManagerE2e, ARecordedMacroReachesTheStoreThenTheRecordThenTheMouse) {
    // No store yet: the first New makes it.
    ProgramUnderTest program([](const std::filesystem::path& folder) {
        std::filesystem::remove(folder / "record.ini");
    });
    ASSERT_TRUE(program.Start());
    const MacroStore store(program.Folder() / "record.ini");

    const unsigned long manager = OpenManager(program);
    ASSERT_NE(manager, 0u) << "the manager did not open";
    program.ClickIn(manager, kNewX, kNewDeleteY);
    ASSERT_TRUE(WaitUntil([&] { return store.ReadMacroNames() == Names{"Macro_1"}; }));

    program.ClickIn(manager, kRecordX, kRecordY);  // Start Recording
    program.Key("a b", false);                     // anywhere: the hook takes them
    program.ClickIn(manager, kRecordX, kRecordY);  // Stop Recording: saved
    const Lines recorded = {"A   Dn", "A   Up", "B   Dn", "B   Up"};
    ASSERT_TRUE(WaitUntil([&] { return store.ReadMacro("Macro_1").lines == recorded; }))
        << store.ReadMacro("Macro_1").lines.size() << " lines stored";
    program.Screenshot("e2e-macro-manager-recorded");

    // Nothing reaches the record before OK, nor the mouse before Apply.
    EXPECT_EQ(program.MouseState().macroSlots[0], SimArea{});
    ASSERT_TRUE(CloseWithOk(program, manager));
    EXPECT_EQ(program.MouseState().macroSlots[0], SimArea{});
    ASSERT_TRUE(program.ApplyAndWait());

    // Loop count 1, then each key's press and release with the 50 ms an event without a delay
    // line waits: A is 0x04, B 0x05.
    const SimArea encoded = Slot({0x00, 0x01, 0x05, 0x04, 0x85, 0x04, 0x05, 0x05, 0x85, 0x05});
    EXPECT_TRUE(WaitUntil([&] { return program.MouseState().macroSlots[0] == encoded; }));
    EXPECT_EQ(SlotOf(program.RecordOf("config0.bin"), 0), encoded);
    EXPECT_EQ(program.MouseState().macroSlots[1], SimArea{});
}

TEST(MacroManagerE2e, DeletingAMacroKeepsEachButtonOnTheMacroItPlayed) {
    // Two macros; button 2 plays the second, button 3 the first. A second profile, not loaded,
    // has them on buttons 4 and 5.
    ProgramUnderTest program([](const std::filesystem::path& folder) {
        MacroStore store(folder / "record.ini");
        store.WriteMacroNames({"Macro_1", "Macro_2"});
        store.WriteMacro({"Macro_1", 1, false, {"A   Dn", "A   Up"}});
        store.WriteMacro({"Macro_2", 2, false, {"B   Dn", "B   Up"}});
        AssignMacro(folder, 1, 1, "Macro_2");
        AssignMacro(folder, 2, 0, "Macro_1");
        IniFile list(folder / "str.ini");
        list.WriteString("Profile", "ItemCount", "2");
        list.WriteString("Profile", "Item1", "Second");
        AssignMacro(folder, 3, 1, "Macro_2", 1);
        AssignMacro(folder, 4, 0, "Macro_1", 1);
    });
    ASSERT_TRUE(program.Start());
    const MacroStore store(program.Folder() / "record.ini");

    const unsigned long manager = OpenManager(program);
    ASSERT_NE(manager, 0u) << "the manager did not open";
    program.ClickIn(manager, kDeleteX, kNewDeleteY);  // the first macro, selected at opening
    ASSERT_TRUE(WaitUntil([&] { return store.ReadMacroNames() == Names{"Macro_2"}; }));
    ASSERT_TRUE(CloseWithOk(program, manager));

    // The profile that is not loaded follows the store at once, in its files.
    const ConfigRecord second = program.RecordOf("config1.bin");
    EXPECT_EQ(second[rec::kButtonFunction + 3], kFunctionMacro);
    EXPECT_EQ(second[rec::kMacroIndex + 3], 0);
    EXPECT_EQ(second[rec::kButtonFunction + 4], kFunctionDeactivated);
    EXPECT_EQ(IniFile(program.Folder() / "str1.ini").GetString("Setting-EN", "Item5"),
              "Deactivated");

    ASSERT_TRUE(program.ApplyAndWait());

    const ConfigRecord saved = program.RecordOf("config0.bin");
    EXPECT_EQ(saved[rec::kButtonFunction + 1], kFunctionMacro);
    EXPECT_EQ(saved[rec::kMacroIndex + 1], 0) << "button 2 no longer plays its macro";
    EXPECT_EQ(saved[rec::kButtonFunction + 2], kFunctionDeactivated);
    const IniFile labels(program.Folder() / "str0.ini");
    EXPECT_EQ(labels.GetString("Setting-EN", "Item2"), "Macro:Macro_2");
    EXPECT_EQ(labels.GetString("Setting-EN", "Item3"), "Deactivated");

    // In the mouse: button 2's action word plays slot 1, which holds Macro_2 (two loops).
    const SimState mouse = program.MouseState();
    const auto& table = mouse.banks[0].buttonTable;
    EXPECT_EQ(std::vector<uint8_t>(table.begin() + 4, table.begin() + 8),
              (std::vector<uint8_t>{0x09, 0x00, 0x01, 0x00}));
    EXPECT_EQ(mouse.macroSlots[0], Slot({0x00, 0x02, 0x05, 0x05, 0x85, 0x05}));
    EXPECT_EQ(mouse.macroSlots[1], SimArea{});
}

TEST(MacroManagerE2e, ANameEditedInPlaceTakesEnterAndEscapeAndTheButtonsLabelFollows) {
    ProgramUnderTest program([](const std::filesystem::path& folder) {
        MacroStore store(folder / "record.ini");
        store.WriteMacroNames({"Macro_1"});
        store.WriteMacro({"Macro_1", 1, false, {"A   Dn", "A   Up"}});
        AssignMacro(folder, 1, 0, "Macro_1");
    });
    ASSERT_TRUE(program.Start());
    const MacroStore store(program.Folder() / "record.ini");
    const unsigned long manager = OpenManager(program);
    ASSERT_NE(manager, 0u) << "the manager did not open";

    // Escape ends the edit, not the manager, and keeps the name.
    program.DoubleClickIn(manager, kNameX, kFirstNameY);
    program.Type("Gone");
    program.Key("Escape", false);
    EXPECT_TRUE(program.FindWindow(kManagerTitle).has_value()) << "Escape closed the manager";
    EXPECT_EQ(store.ReadMacroNames(), Names{"Macro_1"});

    // Enter accepts, and the manager stays open.
    program.DoubleClickIn(manager, kNameX, kFirstNameY);
    program.Type("Jump");
    program.Key("Return", false);
    ASSERT_TRUE(WaitUntil([&] { return store.ReadMacroNames() == Names{"Jump"}; }))
        << "the editor did not get Enter";
    EXPECT_TRUE(program.FindWindow(kManagerTitle).has_value()) << "Enter closed the manager";
    EXPECT_EQ(store.ReadMacro("Jump").lines, (Lines{"A   Dn", "A   Up"}));

    ASSERT_TRUE(CloseWithOk(program, manager));
    ASSERT_TRUE(program.ApplyAndWait());
    EXPECT_TRUE(WaitUntil([&] {
        return IniFile(program.Folder() / "str0.ini").GetString("Setting-EN", "Item2") ==
               "Macro:Jump";
    }));
    EXPECT_EQ(program.RecordOf("config0.bin")[rec::kMacroIndex + 1], 0);
}

}  // namespace
}  // namespace ventrio::e2e
