// The macro assignment dialog's model: its texts by language, what clicks do to the drop-down list,
// the run mode and the end of the dialog, and the answer that reaches the dispatcher from a real
// macro store.
#include "macro/macro_dialog_model.h"

#include <gtest/gtest.h>

#include "assign/button_catalogue.h"
#include "macro/macro_store.h"
#include "platform/clock.h"
#include "platform/hex.h"
#include "tests/native/test_support.h"

namespace ventrio {
namespace {

// Unknown codes, including "en", get empty texts here rather than English. The face depends on the
// code alone, with size 13 and weight 400 throughout.
TEST(AssignMacroDialog, TextsAndFontByLanguage) {
    struct Case {
        const char* code;
        const char* caption;
        const char* cancel;
        const char* secondMode;
        const char* face;
    };
    const Case cases[] = {
        {"EN", "Please select a macro!", "Cancel",
         "Macro runs endless loop until any button is pressed. ", "Arial"},
        {"DE", "Bitte wählen Sie ein Makro aus!", "Abbrechen",
         "Makro endlos ausführen, bis erneuter Tastendruck erfolgt.", "Arial"},
        {"CHS", "请从列表框选择一个宏", "取消", "重复直到按任意键结束", "黑体"},
        {"CHT", "請先選擇巨集", "取消", "重覆執行至再次按下任一鍵", "黑体"},
        // Other codes leave every text empty.
        {"", "", "", "", "Arial"},
        {"en", "", "", "", "Arial"},
    };
    for (const Case& c : cases) {
        const MacroDialogTexts texts = MacroDialogTextsFor(c.code);
        EXPECT_EQ(texts.caption, c.caption) << c.code;
        EXPECT_EQ(texts.cancel, c.cancel) << c.code;
        EXPECT_EQ(texts.runModes[1], c.secondMode) << c.code;
        EXPECT_EQ(MacroDialogFont(c.code), (FontSpec{c.face, 13, 400})) << c.code;
    }
    // runModes holds the three texts in the order of the run mode numbers 0 to 2 that RunMode
    // reports.
    const MacroDialogTexts english = MacroDialogTextsFor("EN");
    EXPECT_EQ(english.ok, "OK");
    EXPECT_EQ(english.runModes[0], "Macro runs one-time after pressing the button.");
    EXPECT_EQ(english.runModes[2], "Macro runs endless loop until button is released. ");
}

// One scripted click: where it lands, the outcome Click must return, and the list and run-mode
// state expected right after it.
struct Click {
    int x, y;
    MacroDialogModel::ClickOutcome outcome;
    bool listOpen;
    int runMode;
};

// Applies the clicks in order to one model, so each expectation sees the state left by the earlier
// clicks. n numbers the clicks from 1 in failure messages.
void RunClicks(const char* what, MacroDialogModel& model, std::initializer_list<Click> clicks) {
    int n = 0;
    for (const Click& click : clicks) {
        ++n;
        EXPECT_EQ(model.Click(click.x, click.y), click.outcome) << what << ", click " << n;
        EXPECT_EQ(model.ListOpen(), click.listOpen) << what << ", click " << n;
        EXPECT_EQ(model.RunMode(), click.runMode) << what << ", click " << n;
    }
}

// Outcomes are compared whole, so a click that both closes the list and repaints must report both
// flags and nothing else.
TEST(AssignMacroDialog, ClicksOpenAndCloseTheListTickRunModesAndEndTheDialog) {
    using O = MacroDialogModel::ClickOutcome;
    const O open{.openList = true};
    const O close{.closeList = true};
    const O repaint{.repaint = true};
    const O nothing{};
    {
        MacroDialogModel model("EN", true);
        // The field's click area reaches x 150 but not 151. That is why 151,130 does nothing once
        // the list is closed.
        RunClicks("the field toggles the list", model,
                  {{42, 128, open, true, 0},
                   {135, 143, close, false, 0},
                   {150, 130, open, true, 0},     // the field's area reaches past the field
                   {100, 200, nothing, true, 0},  // inside the list's area
                   {100, 60, close, false, 0},    // anywhere else closes it
                   {151, 130, nothing, false, 0}});
    }
    {
        MacroDialogModel model("EN", true);
        // 220,128 ticks mode 1 and 235,193 ticks mode 2, while 236,193 lies just past that box.
        // 228,86 ticks mode 0.
        RunClicks("run modes", model,
                  {{220, 128, repaint, false, 1},
                   {235, 193, repaint, false, 2},
                   {236, 193, nothing, false, 2},
                   {42, 128, open, true, 2},
                   // Ticking a box while the list is open closes the list first.
                   {228, 86, {.closeList = true, .repaint = true}, false, 0}});
    }
    {
        MacroDialogModel model("EN", true);
        RunClicks("OK while the list is open", model,
                  {{42, 128, open, true, 0},
                   {250, 250, {.closeList = true, .end = DialogEnd::Ok}, false, 0}});
    }
    // Two corners of the Cancel button and two of Close. Each point gets a fresh model so earlier
    // clicks play no part.
    const std::pair<int, int> cancels[] = {{314, 250}, {371, 274}, {352, 6}, {369, 23}};
    for (const auto& [x, y] : cancels) {
        MacroDialogModel model("EN", true);
        EXPECT_EQ(model.Click(x, y).end, DialogEnd::Cancel) << x << "," << y;
    }
    {
        // With the second constructor argument false, the click that opens the list elsewhere
        // returns nothing.
        MacroDialogModel model("EN", false);
        RunClicks("no background, no field", model,
                  {{42, 128, nothing, false, 0}, {308, 260, nothing, false, 0}});
    }
}

// Result starts with macro number -1, an empty name and run mode 0. Choose fails while the list is
// closed.
TEST(AssignMacroDialog, ChoosingFromTheListSetsTheMacroAndClosesIt) {
    MacroDialogModel model("EN", true);
    EXPECT_EQ(model.Result().macroNumber, -1);
    EXPECT_EQ(model.Result().macroName, "");
    EXPECT_EQ(model.Result().runMode, 0);
    EXPECT_FALSE(model.Choose(0)) << "the list is closed";

    model.Click(42, 128);
    std::vector<std::string> names;
    for (int i = 1; i <= 14; ++i) {
        names.push_back("Macro_" + std::to_string(i));
    }
    // Only twelve macros have a slot in the mouse.
    EXPECT_EQ(model.ListOpened(names).size(), 12u);
    EXPECT_EQ(model.ListNames().back(), "Macro_12");
    EXPECT_FALSE(model.Choose(12));
    EXPECT_FALSE(model.Choose(-1));
    EXPECT_TRUE(model.ListOpen());
    EXPECT_TRUE(model.Choose(11));
    EXPECT_FALSE(model.ListOpen());
    EXPECT_EQ(model.Result().macroNumber, 11);
    EXPECT_EQ(model.Result().macroName, "Macro_12");

    // Reopening and choosing again replaces the choice; the run mode stays as ticked.
    model.Click(228, 186);
    model.Click(42, 128);
    model.ListOpened({"Only"});
    EXPECT_TRUE(model.Choose(0));
    EXPECT_EQ(model.Result().macroNumber, 0);
    EXPECT_EQ(model.Result().macroName, "Only");
    EXPECT_EQ(model.Result().runMode, 2);
}

// The ticked mode's box uses the tick picture and the others the plain pane. The hovered OK uses
// the over picture, and both buttons here use the new picture.
TEST(AssignMacroDialog, PaintShowsTheTickedRunModeAndTheButtonsLooks) {
    MacroDialogModel model("EN", true);
    model.Click(220, 128);
    model.Buttons().SetHover(DialogButton::Ok);
    using Step = DisplayItem;
    using L = TextPlace;
    const MacroDialogTexts& t = model.Texts();
    const std::vector<Step> expected{
        Step::Text(t.caption, {12, 96, 181, 128}, L::CentredWrapped),
        Step::Image("Skins\\/button-close-normal.png", 352, 6),
        Step::Image("Skins\\/MacroManagement/button-new-over.png", 250, 250),
        Step::Text("OK", {250, 250, 308, 275}, L::Centre),
        Step::Image("Skins\\/MacroManagement/button-new-normal.png", 314, 250),
        Step::Text("Cancel", {314, 250, 372, 275}, L::Centre),
        Step::Image("Skins\\/Pane.png", 220, 78),
        Step::Text(t.runModes[0], {237, 70, 390, 102}, L::LeftWrappedMiddle),
        Step::Image("Skins\\/PaneMakingTick.png", 220, 128),
        Step::Text(t.runModes[1], {237, 120, 390, 152}, L::LeftWrappedMiddle),
        Step::Image("Skins\\/Pane.png", 220, 178),
        Step::Text(t.runModes[2], {237, 170, 390, 202}, L::LeftWrappedMiddle),
    };
    EXPECT_EQ(model.PaintSteps(), expected);
}

// The store holds three names and the third is chosen with run mode 1. Button 6 then gets index 2
// and mode 1, and the encoded action equals the word the dispatch test reads for the same answer.
TEST(AssignMacroDialog, TheThirdStoredMacroWithTheSecondRunModeReachesTheButton) {
    test::TempDir dir;
    MacroStore store(dir / "record.ini");
    store.WriteMacroNames({"Macro_1", "Macro_2", "Fire"});
    store.WriteMacro(Macro{.name = "Fire", .lines = {PressLine("A"), ReleaseLine("A")}});

    MacroDialogModel model("EN", true);
    model.Click(220, 128);
    // 60,136 lies inside the field's area, so it opens the list that ListOpened then fills.
    ASSERT_TRUE(model.Click(60, 136).openList);
    model.ListOpened(store.ReadMacroNames());
    ASSERT_TRUE(model.Choose(2));
    ASSERT_EQ(model.Click(260, 260).end, DialogEnd::Ok);

    Localisation english;
    english.Load("EN");
    ConfigRecord record;
    LabelList labels;
    const auto assignment = AssignmentFor(2012, english, {.macro = model.Result()});
    ASSERT_TRUE(assignment);
    ASSERT_TRUE(ApplyAssignment(*assignment, 6, record, labels));
    EXPECT_EQ(record[rec::kMacroIndex + 6], 2);
    EXPECT_EQ(record[rec::kMacroRunMode + 6], 1);
    EXPECT_EQ(HexString(EncodeButtonAction(record, 6), " "), "09 01 03 00");
    EXPECT_EQ(labels[6], "Macro:Fire");

    // A missing store opens an empty list, and OK then assigns nothing.
    MacroDialogModel empty("EN", true);
    empty.Click(60, 136);
    // A store file that does not exist yields no names, so the list opens empty and Result keeps
    // its initial number.
    EXPECT_TRUE(empty.ListOpened(MacroStore(dir / "none.ini").ReadMacroNames()).empty());
    EXPECT_EQ(AssignmentFor(2012, english, {.macro = empty.Result()}), std::nullopt);
}

}  // namespace
}  // namespace ventrio
