/*
 * Tests the macro manager model against a real macro store kept in an INI file in a temporary
 * folder, with a fake clock, a fake keyboard hook and loaded texts. The fixture builds these and
 * then the model from them, and most tests call Open first, because an unopened model ignores
 * editing clicks. The tests then drive the model through area clicks, menu commands, list edits
 * and hook events, and check both what the model shows and what reached the store. Table-driven
 * tests give each case its own folder, store and model, so no case sees another's edits.
 */
#include "macro/macro_manager_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ini_file.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;

// Stands in for the keyboard hook so tests can make installation fail and can see whether
// recording left the hook installed.
class FakeHook final : public RecordingHook {
  public:
    // Fails with the preset error code when one is set; otherwise marks the hook as installed,
    // which recording tests read back.
    bool Install(uint32_t& error) override {
        if (failWith != 0) {
            error = failWith;
            return false;
        }
        installed = true;
        return true;
    }
    void Remove() override { installed = false; }

    // Zero lets Install succeed; any other value is handed back as the error.
    uint32_t failWith = 0;
    bool installed = false;
};

// Members are declared in the order they depend on one another: the folder, the store file inside
// it, the clock, hook and texts, and last the model built from them.
class MacroManagerTest : public ::testing::Test {
  protected:
    // English is loaded here so models built directly in tests, without Opened, still show English
    // captions such as "Stop Recording".
    MacroManagerTest() { localisation.Load("EN"); }

    // Writes each macro's own section first and then the name list in the given order, which
    // becomes the model's list order on opening.
    void Store(const std::vector<Macro>& macros) {
        Names names;
        for (const Macro& macro : macros) {
            names.push_back(macro.name);
            store.WriteMacro(macro);
        }
        store.WriteMacroNames(names);
    }
    // Loads the texts and sets the language code before Open, so the opened model uses that
    // language for its texts and for naming new macros.
    MacroManagerModel& Opened(std::string_view language = "EN") {
        localisation.Load(language);
        localisation.code = std::string(language);
        model.Open();
        return model;
    }
    Lines StoredLines(std::string_view name) const { return store.ReadMacro(name).lines; }
    std::string StoredLoop(std::string_view name) const { return store.ReadMacro(name).loopTimes; }
    // Types one key (press and release) through the hook, as the platform would.
    void Type(uint32_t key, uint32_t pressedAt, uint32_t releasedAt) {
        // Times are absolute ticks: the clock moves by the difference, so each time must not be
        // earlier than the clock's current tick, or the unsigned subtraction wraps.
        clock.Advance(pressedAt - clock.TickCount());
        // The last event field is false for the press and true for the release. A recording model
        // takes the event, and OnRecordKey then turns it into list lines.
        ASSERT_TRUE(model.OnHookEvent({key, 0, false, false}).taken);
        model.OnRecordKey();
        clock.Advance(releasedAt - clock.TickCount());
        ASSERT_TRUE(model.OnHookEvent({key, 0, false, true}).taken);
        model.OnRecordKey();
    }

    // Owns the temporary folder for the test's lifetime; the store's file lives inside it.
    test::TempDir dir;
    MacroStore store{dir / "record.ini"};
    FakeClock clock;
    FakeHook hook;
    Localisation localisation;
    // Built after the four members it is given, since members are constructed in declaration
    // order.
    MacroManagerModel model{store, clock, hook, localisation};
};

// Macro fields as used here: name, loop count, loop tick, and lines. A key line is the key name,
// three spaces and Dn or Up; a delay line is a count followed by " ms".
const Macro kKeys = {"Macro_1", 1, false, {"A   Dn", "100 ms", "A   Up", "B   Dn"}};
const Macro kClicks = {"Macro_2", 3, true, {"L-Button   Dn", "L-Button   Up"}};
const Macro kFire = {"Fire", 1, false, {"F   Dn", "F   Up"}};

TEST_F(MacroManagerTest, OpeningReadsTheStoreAndSelectsTheFirstMacro) {
    store.WriteMacroNames({"Macro_1", "Macro_2"});
    store.WriteMacro(kClicks);
    // Macro_1 is written key by key with no loop count, to show the default the model fills in on
    // opening.
    IniFile(store.Path()).WriteString("Macro_1", "ItemCount", "1");
    IniFile(store.Path()).WriteString("Macro_1", "Item0", "A   Dn");
    IniFile(store.Path()).WriteString("Macro_1", "DelayTimeSelStatus", "2");
    Opened();
    EXPECT_EQ(model.Names(), (Names{"Macro_1", "Macro_2"}));
    EXPECT_EQ(model.Current(), 0);
    EXPECT_EQ(model.Lines(), Lines{"A   Dn"});
    // The last macro read at opening sets the flag; the first one's "2" leaves it.
    EXPECT_TRUE(model.RecordDelay());
    // A missing loop count shows and is stored as 1; the field is off with one loop.
    EXPECT_EQ(model.LoopFieldText(), "1");
    EXPECT_EQ(StoredLoop("Macro_1"), "1");
    EXPECT_FALSE(model.LoopTicked());
    EXPECT_FALSE(model.LoopFieldEnabled());

    model.SelectMacro(1);
    EXPECT_EQ(model.Lines(), kClicks.lines);
    EXPECT_EQ(model.LoopFieldText(), "3");
    EXPECT_TRUE(model.LoopTicked());
    EXPECT_TRUE(model.LoopFieldEnabled());

    // A store whose file does not exist opens as an empty list with no selection, and opening does
    // not create the file.
    MacroStore missing(dir / "none.ini");
    MacroManagerModel empty(missing, clock, hook, localisation);
    empty.Open();
    EXPECT_TRUE(empty.Names().empty());
    EXPECT_EQ(empty.Current(), -1);
    EXPECT_FALSE(empty.LoopFieldEnabled());
    EXPECT_FALSE(missing.Exists());
}

// Without its picture the manager reports the missing image and stays open without opening its
// model: a click where New, Delete or OK are drawn must not write its empty list over the store.
TEST_F(MacroManagerTest, AManagerThatNeverOpenedLeavesTheStoreAlone) {
    // The model is never opened here, so the store holds data that an empty list written over it
    // would destroy.
    Store({{"Macro_1", 1, false, {"A   Dn"}}, {"Jump", 1, false, {"B   Dn"}}});
    store.WriteLoopCount("Jump", 7);
    // The file's bytes are captured so the end of the test can show that no click wrote anything.
    const std::vector<uint8_t> before = test::ReadBytes(dir / "record.ini");
    for (const ManagerArea area : {ManagerArea::New, ManagerArea::Delete, ManagerArea::LoopBox,
                                   ManagerArea::RecordDelayBox}) {
        // Editing areas on an unopened model report no close and do nothing else.
        EXPECT_EQ(model.ClickArea(area).close, ManagerClose::None);
    }
    // Its ways out close it, and OK takes nothing from it.
    EXPECT_EQ(model.ClickArea(ManagerArea::Ok).close, ManagerClose::Cancel);
    EXPECT_EQ(model.ClickArea(ManagerArea::Close).close, ManagerClose::Cancel);
    EXPECT_EQ(test::ReadBytes(dir / "record.ini"), before);
}

// Typed loop counts are checked against what the field shows and what the store keeps for the
// selected macro.
TEST_F(MacroManagerTest, TheLoopFieldRule) {
    Store({kKeys});
    Opened();
    struct Case {
        const char* typed;
        const char* shown;  // after the rule
        const char* stored;
    };
    // Zero, values above 65535, and empty text all fall back to "1" in both the field and the
    // store. Typed text within range stays as typed, while the store keeps the number, so "007" is
    // stored as "7".
    const Case cases[] = {{"300", "300", "300"},       {"0", "1", "1"},
                          {"70000", "1", "1"},         {"", "1", "1"},
                          {"65535", "65535", "65535"}, {"007", "007", "7"}};
    for (const Case& c : cases) {
        const ManagerChange change = model.LoopFieldChanged(c.typed);
        EXPECT_EQ(model.LoopFieldText(), c.shown) << c.typed;
        // The change asks for the field to be redrawn only when the rule rewrote the text. For
        // example, "70000" is shown as "1", which differs, so loopField is true; "300" is
        // unchanged, so it is false.
        EXPECT_EQ(change.loopField, std::string(c.shown) != c.typed) << c.typed;
        EXPECT_EQ(StoredLoop("Macro_1"), c.stored) << c.typed;
    }
    // Unticking keeps the count and only disables the field.
    model.LoopFieldChanged("5");
    // Macro_1 starts unticked, so the first click ticks it and the second unticks it again.
    model.ClickArea(ManagerArea::LoopBox);
    EXPECT_TRUE(model.LoopTicked());
    model.ClickArea(ManagerArea::LoopBox);
    EXPECT_FALSE(model.LoopFieldEnabled());
    EXPECT_EQ(model.LoopFieldText(), "5");
    EXPECT_EQ(StoredLoop("Macro_1"), "5");
}

// Starts from a store with no file at all.
TEST_F(MacroManagerTest, NewNamesTheNextMacroUpToTwelve) {
    Opened();
    ASSERT_FALSE(store.Exists());
    model.ClickArea(ManagerArea::New);
    // The first New brings the store into being, with the new name listed.
    EXPECT_EQ(model.Names(), Names{"Macro_1"});
    EXPECT_EQ(store.ReadMacroNames(), Names{"Macro_1"});
    EXPECT_EQ(StoredLoop("Macro_1"), "1");
    EXPECT_EQ(model.Current(), 0);
    EXPECT_TRUE(model.Lines().empty());

    // Eleven more New clicks bring the list to twelve, each without a notice.
    for (int i = 2; i <= 12; ++i) {
        EXPECT_EQ(model.ClickArea(ManagerArea::New).notice, ManagerNotice::None);
    }
    EXPECT_EQ(model.Names().back(), "Macro_12");
    EXPECT_EQ(model.Current(), 11);
    const std::vector<uint8_t> before = test::ReadBytes(store.Path());
    // A thirteenth New is refused with a notice, and the file stays byte for byte the same.
    EXPECT_EQ(model.ClickArea(ManagerArea::New).notice, ManagerNotice::MacroLimit);
    EXPECT_EQ(model.Names().size(), 12u);
    EXPECT_EQ(test::ReadBytes(store.Path()), before);

    // Only the last name counts; the base word is the language's.
    struct Case {
        const char* language;
        Names names;
        const char* next;
    };
    // Only the last name's number is followed: after "Macro_3", "Macro_1" the next is "Macro_2".
    // German uses its own base word, and an empty list starts at 1. An unknown language has empty
    // texts, so the name has no base word.
    const Case cases[] = {{"EN", {"Macro_3", "Macro_1"}, "Macro_2"},
                          {"DE", {"Makro_1"}, "Makro_2"},
                          {"CHS", {}, "宏_1"},
                          {"xx", {"My keys"}, "_2"}};
    for (const Case& c : cases) {
        test::TempDir other;
        MacroStore otherStore(other / "record.ini");
        otherStore.WriteMacroNames(c.names);
        Localisation language;
        language.Load(c.language);
        language.code = c.language;
        MacroManagerModel fresh(otherStore, clock, hook, language);
        fresh.Open();
        fresh.ClickArea(ManagerArea::New);
        EXPECT_EQ(fresh.Names().back(), c.next) << c.language;
    }
}

// Deletes three times to cover a middle entry, the last entry and the only entry.
TEST_F(MacroManagerTest, DeleteSelectsTheSamePlaceOrTheLastAndEmptiesTheStoreOfTheName) {
    Store({kKeys, kClicks, kFire});
    Opened();
    model.SelectMacro(1);
    model.ClickArea(ManagerArea::Delete);
    EXPECT_EQ(model.Names(), (Names{"Macro_1", "Fire"}));
    EXPECT_EQ(model.Current(), 1);
    EXPECT_EQ(model.Lines(), kFire.lines);
    EXPECT_EQ(store.ReadMacroNames(), (Names{"Macro_1", "Fire"}));
    // The deleted name's section no longer yields any lines.
    EXPECT_TRUE(StoredLines("Macro_2").empty());

    model.ClickArea(ManagerArea::Delete);  // the last name: the new last is selected
    EXPECT_EQ(model.Current(), 0);
    EXPECT_EQ(model.Lines(), kKeys.lines);

    // The loop count is changed just before the last delete to show that emptying the list does
    // not reset the field.
    model.LoopFieldChanged("9");
    model.ClickArea(ManagerArea::Delete);  // the only name
    EXPECT_TRUE(model.Names().empty());
    EXPECT_EQ(model.Current(), -1);
    EXPECT_TRUE(model.Lines().empty());
    EXPECT_EQ(model.LoopFieldText(), "9");
    EXPECT_TRUE(store.ReadMacroNames().empty());
    // The names section still records a count, now zero.
    EXPECT_EQ(IniFile(store.Path()).GetString("MacroName", "MacroCount"), "0");
    // With no macro left, Delete returns a change with every field at its default.
    EXPECT_EQ(model.ClickArea(ManagerArea::Delete), ManagerChange{}) << "nothing left to delete";
}

// Each case starts a fresh single-macro store with the given lines and selected line, runs one
// menu command, and checks the lines, the selection and the store.
TEST_F(MacroManagerTest, TheKeyListMenuInsertsAndDeletesByItsRules) {
    struct Case {
        const char* name;
        Lines lines;
        int selected;
        KeyMenuCommand command;
        Lines after;  // empty with `unchanged`
        int selectedAfter;
        bool unchanged = false;
    };
    const Lines keys = kKeys.lines;  // A Dn, 100 ms, A Up, B Dn
    // Buttons insert a Dn and Up pair after the chosen line; the selection lands on the Up after a
    // key line and on the Dn after a delay. A delay "50 ms" goes before the chosen line, which
    // keeps the selection, now one place later, and is refused next to or over an existing delay.
    // Delete keeps the same index unless the deleted line was the last.
    const Case cases[] = {
        {"click after a key line",
         keys,
         3,
         KeyMenuCommand::InsertLeftButton,
         {"A   Dn", "100 ms", "A   Up", "B   Dn", "L-Button   Dn", "L-Button   Up"},
         5},
        {"click after a delay line",
         keys,
         1,
         KeyMenuCommand::InsertMiddleButton,
         {"A   Dn", "100 ms", "M-Button   Dn", "M-Button   Up", "A   Up", "B   Dn"},
         2},
        {"click into an empty macro",
         {},
         -1,
         KeyMenuCommand::InsertRightButton,
         {"R-Button   Dn", "R-Button   Up"},
         -1},
        {"click with no line chosen", keys, -1, KeyMenuCommand::InsertLeftButton, {}, -1, true},
        {"delay before a key line",
         keys,
         3,
         KeyMenuCommand::InsertDelay,
         {"A   Dn", "100 ms", "A   Up", "50 ms", "B   Dn"},
         4},
        {"delay before the first line",
         keys,
         0,
         KeyMenuCommand::InsertDelay,
         {"50 ms", "A   Dn", "100 ms", "A   Up", "B   Dn"},
         1},
        {"delay right after a delay", keys, 2, KeyMenuCommand::InsertDelay, {}, 2, true},
        {"delay over a delay", keys, 1, KeyMenuCommand::InsertDelay, {}, 1, true},
        {"delay with no line chosen", keys, -1, KeyMenuCommand::InsertDelay, {}, -1, true},
        {"delete a line", keys, 1, KeyMenuCommand::DeleteLine, {"A   Dn", "A   Up", "B   Dn"}, 1},
        {"delete the last line",
         keys,
         3,
         KeyMenuCommand::DeleteLine,
         {"A   Dn", "100 ms", "A   Up"},
         2},
        {"delete with no line chosen", keys, -1, KeyMenuCommand::DeleteLine, {}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir other;
        MacroStore caseStore(other / "record.ini");
        caseStore.WriteMacroNames({"Macro_1"});
        caseStore.WriteMacro({"Macro_1", 1, false, c.lines});
        caseStore.WriteLoopCount("Macro_1", 1);  // a macro without lines keeps its section
        MacroManagerModel manager(caseStore, clock, hook, localisation);
        manager.Open();
        manager.SelectKeyLine(c.selected);
        // With true, the menu opens only when a line is chosen or the macro has no lines; with
        // false, it never opens in any of these cases.
        EXPECT_EQ(manager.KeyMenuOpens(true), c.selected >= 0 || c.lines.empty());
        EXPECT_FALSE(manager.KeyMenuOpens(false));
        const ManagerChange change = manager.MenuCommand(c.command);
        const Lines expected = c.unchanged ? c.lines : c.after;
        EXPECT_EQ(manager.Lines(), expected);
        EXPECT_EQ(manager.KeySelection(), c.selectedAfter);
        // The keys list is flagged for redraw exactly when the command changed the lines.
        EXPECT_EQ(change.keys, !c.unchanged);
        // Every accepted command is written to the store before the next call.
        EXPECT_EQ(caseStore.ReadMacro("Macro_1").lines, expected) << "saved at once";
    }
}

TEST_F(MacroManagerTest, TheKeyMenuWantsAChosenLineOrAnEmptyMacro) {
    // The second macro has no lines, which by itself lets the menu open.
    Store({kKeys, {"Empty", 1, false, {}}});
    Opened();
    EXPECT_FALSE(model.KeyMenuOpens(true)) << "lines but none chosen";
    model.SelectKeyLine(0);
    EXPECT_TRUE(model.KeyMenuOpens(true));
    model.SelectMacro(1);
    EXPECT_TRUE(model.KeyMenuOpens(true));
    // Both macros are deleted, so there is no macro left for the menu to act on.
    model.ClickArea(ManagerArea::Delete);
    model.ClickArea(ManagerArea::Delete);
    EXPECT_FALSE(model.KeyMenuOpens(true)) << "no macro at all";
}

// The first macro has delay lines at indexes 1 and 3; the second starts with a delay.
TEST_F(MacroManagerTest, ADelayLineIsEditedWhenChosenASecondTime) {
    Store({{"Macro_1", 1, false, {"A   Dn", "100 ms", "A   Up", "3000 ms", "B   Dn"}},
           {"Macro_2", 1, false, {"20 ms", "A   Dn"}}});
    Opened();
    EXPECT_FALSE(model.SelectKeyLine(0).editor) << "not a delay";
    // Choosing 1 and then 3 opens nothing, because each choice differs from the remembered one.
    // Only choosing 3 again opens the delay editor for that line.
    EXPECT_FALSE(model.SelectKeyLine(1).editor) << "the first choice only remembers it";
    EXPECT_FALSE(model.SelectKeyLine(3).editor);
    const ManagerChange change = model.SelectKeyLine(3);
    ASSERT_TRUE(change.editor);
    EXPECT_EQ(*change.editor, (ManagerChange::Editor{ManagerList::Keys, 3, ListEditMode::Delay}));

    // The editor wrote its result into the item; the line and the store take it.
    model.EndEdit(ManagerList::Keys, 3, "65535 ms");
    EXPECT_EQ(model.Lines()[3], "65535 ms");
    EXPECT_EQ(StoredLines("Macro_1")[3], "65535 ms");
    EXPECT_EQ(model.KeySelection(), 3);

    // The remembered place outlives a change of macro: line 3 of the next macro would open at
    // once, line 0 of this one is remembered first.
    model.SelectMacro(1);
    EXPECT_FALSE(model.SelectKeyLine(0).editor);
    EXPECT_TRUE(model.SelectKeyLine(0).editor);
}

TEST_F(MacroManagerTest, ARenameIsRefusedWhenBlankOrTaken) {
    struct Case {
        const char* typed;
        ManagerNotice notice;
        const char* name;  // the first macro's name afterwards
    };
    // Blank or all-space names, and names matching another macro after trimming and ignoring case,
    // are refused. "MacroName", the name of the list's own section, is refused too. A change of
    // case in a macro's own name is accepted.
    const Case cases[] = {
        {"Jump", ManagerNotice::None, "Jump"},
        {"MACRO_1", ManagerNotice::None, "MACRO_1"},  // its own name in other letters
        {"Macro_1", ManagerNotice::None, "Macro_1"},  // unchanged (an Escape, too)
        {"", ManagerNotice::NameBlank, "Macro_1"},
        {"   ", ManagerNotice::NameBlank, "Macro_1"},
        {"macro_2", ManagerNotice::NameExists, "Macro_1"},
        {" Fire ", ManagerNotice::NameExists, "Macro_1"},
        {"MacroName", ManagerNotice::NameExists, "Macro_1"},  // the names section's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::TempDir other;
        MacroStore caseStore(other / "record.ini");
        caseStore.WriteMacroNames({"Macro_1", "Macro_2", "Fire"});
        caseStore.WriteMacro(kKeys);
        caseStore.WriteMacro(kClicks);
        MacroManagerModel manager(caseStore, clock, hook, localisation);
        manager.Open();
        // A double click on a name always opens the name editor for that row in these cases.
        const ManagerChange started = manager.DoubleClickName(0);
        ASSERT_TRUE(started.editor);
        EXPECT_EQ(*started.editor,
                  (ManagerChange::Editor{ManagerList::Names, 0, ListEditMode::Name}));
        const ManagerChange ended = manager.EndEdit(ManagerList::Names, 0, c.typed);
        EXPECT_EQ(ended.notice, c.notice);
        // The names list is flagged for redraw whether or not the rename was accepted, so a
        // refused name is shown with its old text again.
        EXPECT_TRUE(ended.names);
        EXPECT_EQ(manager.Names()[0], c.name);
        EXPECT_EQ(caseStore.ReadMacroNames()[0], c.name);
        // The macro's lines are found under whatever name it ends up with.
        EXPECT_EQ(caseStore.ReadMacro(c.name).lines, kKeys.lines);
        // The two results that keep the Macro_1 spelling, in either case, are skipped; for a real
        // rename the old name yields no lines.
        if (std::string(c.name) != "Macro_1" && std::string(c.name) != "MACRO_1") {
            EXPECT_TRUE(caseStore.ReadMacro("Macro_1").lines.empty()) << "the old section stays";
        }
        // The other macro is left untouched in every case.
        EXPECT_EQ(caseStore.ReadMacro("Macro_2").lines, kClicks.lines);
    }
}

TEST_F(MacroManagerTest, ARecordingFillsTheSelectedMacroAndEveryWayOfStoppingSavesIt) {
    struct Way {
        const char* name;
        std::function<ManagerChange(MacroManagerModel&)> stop;
    };
    // Each way of stopping is tried on a fresh store while a recording is running.
    const Way ways[] = {
        {"record button", [](MacroManagerModel& m) { return m.ToggleRecording(); }},
        {"OK", [](MacroManagerModel& m) { return m.ClickArea(ManagerArea::Ok); }},
        {"Cancel", [](MacroManagerModel& m) { return m.ClickArea(ManagerArea::Cancel); }},
        {"close", [](MacroManagerModel& m) { return m.ClickArea(ManagerArea::Close); }},
        {"loop box", [](MacroManagerModel& m) { return m.ClickArea(ManagerArea::LoopBox); }},
        {"New", [](MacroManagerModel& m) { return m.ClickArea(ManagerArea::New); }},
        {"key list menu", [](MacroManagerModel& m) { return m.OpenKeyMenu(); }},
        {"rename", [](MacroManagerModel& m) { return m.DoubleClickName(0); }},
        {"window gone", [](MacroManagerModel& m) { return m.Abandon(); }},
        {"other macro", [](MacroManagerModel& m) { return m.SelectMacro(1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        test::TempDir other;
        MacroStore caseStore(other / "record.ini");
        caseStore.WriteMacroNames({"Macro_1", "Macro_2"});
        caseStore.WriteMacro(kKeys);
        caseStore.WriteMacro(kClicks);
        FakeHook caseHook;
        FakeClock caseClock;
        MacroManagerModel manager(caseStore, caseClock, caseHook, localisation);
        manager.Open();
        // The delay box is ticked before recording starts, to show that it is read as each key
        // arrives and not when recording starts.
        manager.ClickArea(ManagerArea::RecordDelayBox);  // on: delays between keys
        // Starting a recording installs the hook, empties the selected macro's lines and changes
        // the button caption.
        const ManagerChange started = manager.ToggleRecording();
        EXPECT_TRUE(started.recordButton);
        EXPECT_TRUE(caseHook.installed);
        EXPECT_TRUE(manager.Lines().empty());
        EXPECT_EQ(manager.RecordButtonCaption(), "Stop Recording");

        // The 500 ticks before the first key add no delay line. The box is then unticked, so the
        // 80 ticks before the release add none either.
        caseClock.Advance(500);
        manager.OnHookEvent({0x41, 0, false, false});
        manager.OnRecordKey();
        manager.ClickArea(ManagerArea::RecordDelayBox);  // off again, still recording
        EXPECT_TRUE(manager.IsRecording());
        caseClock.Advance(80);
        manager.OnHookEvent({0x41, 0, false, true});
        const ManagerChange key = manager.OnRecordKey();
        EXPECT_TRUE(key.keys);
        // The selection follows the newest recorded line.
        EXPECT_EQ(manager.KeySelection(), 1);
        EXPECT_EQ(manager.Lines(), (Lines{"A   Dn", "A   Up"}));

        const ManagerChange stopped = way.stop(manager);
        EXPECT_TRUE(stopped.recordButton);
        EXPECT_FALSE(manager.IsRecording());
        EXPECT_FALSE(caseHook.installed);
        EXPECT_EQ(manager.RecordButtonCaption(), "Start Recording");
        // Every way of stopping saves the recording to Macro_1, even the one that selects Macro_2.
        EXPECT_EQ(caseStore.ReadMacro("Macro_1").lines, (Lines{"A   Dn", "A   Up"}));
        EXPECT_EQ(caseStore.ReadMacro("Macro_2").lines, kClicks.lines);
    }
}

TEST_F(MacroManagerTest, TheRecordingStopsAtTheSixtyThirdKeyAndDelaysFollowTheFlag) {
    Store({kKeys});
    Opened();
    EXPECT_EQ(model.ToggleRecording().notice, ManagerNotice::None);
    model.ClickArea(ManagerArea::RecordDelayBox);
    // With delays on, the times give 220−100=120, 1400−220=1180 and 1410−1400=10 ms between
    // events.
    Type('A', 100, 220);
    Type('B', 1400, 1410);
    EXPECT_EQ(model.Lines(),
              (Lines{"A   Dn", "120 ms", "A   Up", "1180 ms", "B   Dn", "10 ms", "B   Up"}));
    // Twenty-nine more keys add 58 events, for 62 events in all; all their delays are short enough
    // for two-byte records.
    for (int i = 0; i < 29; ++i) {
        Type(i % 2 == 0 ? 'C' : 'D', 2000 + 100 * i, 2050 + 100 * i);
    }
    ASSERT_TRUE(model.IsRecording());
    EXPECT_EQ(model.Capacity().bytesUsed, 124u);  // 62 events in short records
    // The 63rd event is still taken from the hook, but it ends the recording instead of being
    // added.
    ASSERT_TRUE(model.OnHookEvent({'E', 0, false, false}).taken);
    const ManagerChange change = model.OnRecordKey();
    EXPECT_TRUE(change.recordButton);
    EXPECT_FALSE(model.IsRecording());
    // The store holds 62 events and the 61 delays between them; the last stored line is the 29th
    // key's release, and no line comes from the 63rd event.
    EXPECT_EQ(StoredLines("Macro_1").size(), 62u + 61u);
    EXPECT_EQ(StoredLines("Macro_1").back(), "C   Up");
}

TEST_F(MacroManagerTest, ARefusedHookLeavesTheMacroEmptyAndSaysWhy) {
    Store({kKeys});
    Opened();
    // The error code is passed through unchanged, so the test can check it in hookError.
    hook.failWith = 1428;
    const ManagerChange change = model.ToggleRecording();
    EXPECT_EQ(change.notice, ManagerNotice::HookFailed);
    EXPECT_EQ(change.hookError, 1428u);
    // A failed start leaves the button caption alone, but the macro's lines are already gone.
    EXPECT_FALSE(change.recordButton);
    EXPECT_FALSE(model.IsRecording());
    EXPECT_TRUE(model.Lines().empty());

    MacroStore missing(dir / "none.ini");
    MacroManagerModel empty(missing, clock, hook, localisation);
    empty.Open();
    // With no macro to record into, starting returns an empty change, and the hook is not asked to
    // install.
    EXPECT_EQ(empty.ToggleRecording(), ManagerChange{}) << "no macro to record into";
}

TEST_F(MacroManagerTest, OkEncodesTheStoreIntoTheBlocksAndCancelEncodesNothing) {
    Store({{"Macro_1", 1, false, {"A   Dn", "100 ms", "A   Up"}}, kClicks});
    Opened();
    // Cancel closes without encoding: every block still holds 130 zero bytes.
    EXPECT_EQ(model.ClickArea(ManagerArea::Cancel).close, ManagerClose::Cancel);
    for (const auto& block : model.Blocks().Blocks()) {
        EXPECT_EQ(std::count(block.begin(), block.end(), 0), 130);
    }
    // OK encodes each macro into the block at its list position.
    EXPECT_EQ(model.ClickArea(ManagerArea::Ok).close, ManagerClose::Ok);
    const auto& block = model.Blocks().Blocks()[0];
    // The first seven bytes of the first macro's block are compared with a fixed expected
    // encoding.
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 7),
              (std::vector<uint8_t>{0x00, 0x01, 0x0A, 0x04, 0x85, 0x04, 0x00}));
    EXPECT_EQ(model.Blocks().Blocks()[1][0], 0x00);
    EXPECT_EQ(model.Blocks().Blocks()[1][1], 0x03);
    EXPECT_EQ(model.Blocks().Blocks()[1][3], 0xF0);  // the left button's code

    // With every macro deleted, OK leaves no block of an earlier OK behind.
    model.ClickArea(ManagerArea::Delete);
    model.ClickArea(ManagerArea::Delete);
    model.ClickArea(ManagerArea::Ok);
    for (const auto& emptied : model.Blocks().Blocks()) {
        EXPECT_EQ(std::count(emptied.begin(), emptied.end(), 0), 130);
    }
}

TEST_F(MacroManagerTest, TheRenumberingFollowsDeletesAndRenames) {
    Store({kKeys, kClicks, kFire});
    Opened();
    // Nothing has been edited yet, so the renumbering reports no changes.
    EXPECT_FALSE(model.Renumbering().Changes());
    model.ClickArea(ManagerArea::Delete);  // Macro_1
    model.ClickArea(ManagerArea::New);     // Macro_3, a new one
    model.SelectMacro(1);                  // Fire
    model.DoubleClickName(1);
    model.EndEdit(ManagerList::Names, 1, "Blaze");
    const MacroRenumbering renumbering = model.Renumbering();
    EXPECT_TRUE(renumbering.Changes());
    using Entry = MacroRenumbering::Macro;
    // There is one entry for each macro present at opening, in that order, with its new position
    // (none once deleted), its name at opening and its name now. Macro_1 is gone, Macro_2 moved to
    // 0, and Fire moved to 1 as Blaze; the macro New added has no entry.
    EXPECT_EQ(renumbering.macros, (std::vector<Entry>{{std::nullopt, "Macro_1", "Macro_1"},
                                                      {0, "Macro_2", "Macro_2"},
                                                      {1, "Fire", "Blaze"}}));
}

TEST_F(MacroManagerTest, TheMeterCountsWhatTheEncoderWrites) {
    struct Case {
        const char* name;
        Lines lines;
        size_t bytes;
        size_t linesCut;
    };
    // Builds count alternating A Dn and A Up lines, each followed by the given delay line when one
    // is given.
    const auto events = [](int count, const char* delay) {
        Lines lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(i % 2 == 0 ? "A   Dn" : "A   Up");
            if (delay != nullptr) {
                lines.push_back(delay);
            }
        }
        return lines;
    };
    // Twenty long records (120 bytes) and two short ones (124), then a long one that would end
    // at 130: it, its delay and what follows are cut.
    Lines longThenShort = events(20, "2000 ms");
    for (const char* line : {"A   Dn", "A   Up", "B   Dn", "5000 ms", "B   Up"}) {
        longThenShort.push_back(line);
    }
    // Expected sizes: a plain event takes 2 bytes and an event followed by a "2000 ms" delay takes
    // 6. 126 bytes fit, so 63 short events fill the slot. Twenty-five long records make 150, of
    // which 21 fit, and the 4 later events with their delays, 8 lines, are cut. bytesUsed counts
    // the cut records too.
    const Case cases[] = {
        {"empty", {}, 0, 0},
        {"only delays", {"50 ms", "100 ms"}, 0, 0},
        {"one click", {"L-Button   Dn", "L-Button   Up"}, 4, 0},
        {"62 events", events(62, nullptr), 124, 0},
        {"63 events fill the slot", events(63, nullptr), 126, 0},
        {"64 events: the last is cut", events(64, nullptr), 128, 1},
        {"long delays: the 22nd event and everything after it", events(25, "2000 ms"), 150, 8},
        {"a long record that no longer fits", longThenShort, 132, 3},
    };
    for (const Case& c : cases) {
        const MacroCapacity capacity = MeasureCapacity(c.lines);
        const MacroEncoding encoding = MeasureMacro(c.lines);
        EXPECT_EQ(capacity.bytesUsed, c.bytes) << c.name;
        // The encoder needs two bytes more than the meter counts, and at least two even for an
        // empty macro.
        EXPECT_EQ(capacity.bytesUsed + 2, std::max<size_t>(encoding.bytesNeeded, 2)) << c.name;
        EXPECT_EQ(capacity.linesCut, c.linesCut) << c.name;
        // The meter and the encoder agree on whether anything is cut.
        EXPECT_EQ(capacity.Cut(), encoding.Cut()) << c.name;
    }
    // The bar scales used bytes to the given width against 126: 63 bytes fill 52 of 104 pixels,
    // and 150 bytes, being over capacity, fill the whole width.
    EXPECT_EQ(MacroCapacity{63}.FillWidth(104), 52);
    EXPECT_EQ(MacroCapacity{150}.FillWidth(104), 104);
}

TEST_F(MacroManagerTest, ThePaintedMeterByLanguage) {
    Lines lines;
    for (int i = 0; i < 25; ++i) {
        lines.push_back(i % 2 == 0 ? "A   Dn" : "A   Up");
        lines.push_back("2000 ms");
    }
    // The first macro is 25 events each followed by a long delay, which is over capacity; the
    // second is one short key press.
    Store({{"Macro_1", 1, false, lines}, {"Macro_2", 1, false, {"A   Dn", "A   Up"}}});
    const auto meterTexts = [&] {
        std::vector<std::pair<std::string, uint32_t>> texts;
        for (const DisplayItem& step : model.PaintSteps()) {
            // Keeps only the texts drawn between the top of the meter label and the bottom of the
            // warning line.
            if (step.kind == DisplayItem::Kind::Text &&
                step.rect.top >= MacroManagerLayout::kMeterLabel.top &&
                step.rect.bottom <= MacroManagerLayout::kMeterWarning.bottom) {
                // A text with no colour set is recorded as 0.
                texts.emplace_back(step.text, step.colour.value_or(0));
            }
        }
        return texts;
    };
    using Texts = std::vector<std::pair<std::string, uint32_t>>;
    Opened("EN");
    // An over-full macro shows its bytes in the warning colour and adds a line with the cut count.
    EXPECT_EQ(meterTexts(), (Texts{{"Mouse memory", kManagerTextColour},
                                   {"150 of 126 bytes", kMeterWarningColour},
                                   {"8 lines will not reach the mouse", kMeterWarningColour}}));
    model.SelectMacro(1);
    // A macro that fits shows its bytes in the normal colour and has no warning line.
    EXPECT_EQ(meterTexts(), (Texts{{"Mouse memory", kManagerTextColour},
                                   {"4 of 126 bytes", kManagerTextColour}}));

    // A second model on the same store is opened after the texts are switched to German.
    MacroManagerModel german(store, clock, hook, localisation);
    localisation.Load("DE");
    localisation.code = "DE";
    german.Open();
    german.SelectKeyLine(49);
    german.MenuCommand(KeyMenuCommand::DeleteLine);  // the last delay: 7 lines are cut now
    std::vector<std::string> texts;
    for (const DisplayItem& step : german.PaintSteps()) {
        if (step.kind == DisplayItem::Kind::Text) {
            texts.push_back(step.text);
        }
    }
    // The first painted text is the dialog title and the last is the meter's cut warning.
    EXPECT_EQ(texts.front(), "Makro-Manager");
    EXPECT_EQ(texts.back(), "7 Zeilen erreichen die Maus nicht");
}

TEST_F(MacroManagerTest, WhatTheBackgroundAnswersWhereAndWhatItShows) {
    struct Case {
        int x;
        int y;
        ManagerArea area;
    };
    // The edges show each area's extent: Close reaches (477,40) but not (478,41), and OK ends at x
    // 352, with Cancel starting at 354. The loop field itself is not a clickable area.
    const Case cases[] = {
        {427, 17, ManagerArea::Close},
        {477, 40, ManagerArea::Close},
        {478, 41, ManagerArea::None},
        {300, 400, ManagerArea::Ok},
        {353, 400, ManagerArea::None},
        {354, 400, ManagerArea::Cancel},
        {20, 370, ManagerArea::New},
        {134, 391, ManagerArea::Delete},
        {376, 150, ManagerArea::RecordDelayBox},
        {300, 180, ManagerArea::RecordDelayBox},
        {300, 320, ManagerArea::LoopBox},
        {380, 305, ManagerArea::LoopBox},
        {200, 200, ManagerArea::None},
        {340, 339, ManagerArea::None},  // the loop field
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ManagerAreaAt(c.x, c.y), c.area) << c.x << "," << c.y;
    }
    // The title band moves the dialog, except where it closes it.
    EXPECT_TRUE(MovesManager(100, 10));
    EXPECT_TRUE(MovesManager(494, 50));
    EXPECT_FALSE(MovesManager(440, 25));
    EXPECT_FALSE(MovesManager(100, 51));

    Store({kKeys});
    Opened();
    // Returns the image drawn at exactly this position, or an empty string when none is.
    const auto imageAt = [&](int x, int y) {
        for (const DisplayItem& step : model.PaintSteps()) {
            if (step.kind == DisplayItem::Kind::Image && step.x == x && step.y == y) {
                return step.image;
            }
        }
        return std::string();
    };
    EXPECT_EQ(imageAt(427, 17), "Skins\\/macro-button-close-normal.png");
    // SetHover reports whether the hover changed, so setting the same area a second time returns
    // false.
    EXPECT_TRUE(model.SetHover(ManagerArea::Close));
    EXPECT_FALSE(model.SetHover(ManagerArea::Close));
    EXPECT_EQ(imageAt(427, 17), "Skins\\/macro-button-close-over.png");
    // Tick boxes take no hover: moving there clears the close button's hover, which is a change,
    // and leaves None.
    EXPECT_TRUE(model.SetHover(ManagerArea::RecordDelayBox)) << "tick boxes show no hover";
    EXPECT_EQ(model.Hover(), ManagerArea::None);
    EXPECT_EQ(imageAt(370, 144), "Skins\\/MacroManagement/Pane.png");
    // Ticking the delay box swaps the pane image drawn under it.
    model.ClickArea(ManagerArea::RecordDelayBox);
    EXPECT_EQ(imageAt(370, 144), "Skins\\/MacroManagement/PaneMakingTick.png");

    // With an unknown language every text is empty.
    MacroManagerModel silent(store, clock, hook, localisation);
    // Lower-case "en" does not match the loaded English, so every text, including the record
    // caption, comes out empty.
    localisation.Load("en");
    localisation.code = "en";
    silent.Open();
    for (const DisplayItem& step : silent.PaintSteps()) {
        if (step.kind == DisplayItem::Kind::Text) {
            EXPECT_EQ(step.text, "") << step.rect.left << "," << step.rect.top;
        }
    }
    EXPECT_EQ(silent.RecordButtonCaption(), "");
}

}  // namespace
}  // namespace ventrio
