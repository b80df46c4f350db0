// The macro assignment dialog with real clicks: the drop-down list of the stored names, read each
// time it opens, a choice in it, the run-mode boxes, OK and Cancel.
#include <gtest/gtest.h>

#include "macro/macro_store.h"
#include "macro/win/macro_dialog.h"
#include "platform/win/wide_text.h"
#include "tests/win/assign_win_support.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using test::InputScript;

// Members are initialised in declaration order, so `store` is already a freshly removed scratch
// path when the constructor body writes the names into it.
struct MacroDialogFixture {
    explicit MacroDialogFixture(const char* language) {
        localisation.Load(language);
        // The dialog reads this list, and the tests expect it back in exactly this order, with
        // "Fire" at index 2.
        MacroStore(store).WriteMacroNames({"Macro_1", "Macro_2", "Fire"});
    }

    // A step that clicks a client point of the dialog once it is up.
    InputScript::Step ClickAt(int x, int y) {
        // Returns false while the host owns no visible dialog, so the script retries at the next
        // tick instead of clicking an empty screen.
        return [this, x, y] {
            HWND dialog = test::OwnedDialog(host.Handle());
            if (dialog == nullptr) {
                return false;
            }
            test::ClickAt(test::ScreenPointOf(dialog, x, y));
            return true;
        };
    }
    // A step that waits for the list to be open (or closed).
    InputScript::Step ListIs(bool open) {
        return [this, open] { return (List() != nullptr) == open; };
    }
    HWND List() const {
        // The control with id 593 is the drop-down list. A hidden list is reported as null, so
        // ListIs treats it as closed.
        HWND list = GetDlgItem(test::OwnedDialog(host.Handle()), 593);
        return list != nullptr && IsWindowVisible(list) ? list : nullptr;
    }
    // Sends to List(), which is null while the list is closed, so this is only meaningful after a
    // ListIs(true) step.
    int ListCount() const { return static_cast<int>(SendMessageW(List(), LB_GETCOUNT, 0, 0)); }
    std::function<void()> BailOut() {
        return [this] { PostMessageW(test::OwnedDialog(host.Handle()), WM_CLOSE, 0, 0); };
    }

    std::filesystem::path store = test::ScratchFile(L"assign-macro-dialog-record.ini");
    Localisation localisation;
    SkinImageCache images;
    test::HostWindow host{SIZE{500, 400}};
};

TEST(AssignMacroDialogWin, ChoosesAStoredMacroFromTheListAndARunMode) {
    // Each language gets a new fixture, so the store, host window and localisation start fresh
    // every round.
    for (const char* language : {"EN", "DE", "CHT"}) {
        MacroDialogFixture f(language);
        std::vector<std::wstring> listed;
        std::wstring field;
        std::filesystem::path picture;
        COLORREF boxBefore = CLR_INVALID;
        // Opens the list, reads every entry, takes a screenshot and clicks the third name. After
        // the list closes, it reads field 592, clicks the run-mode box at (228, 136) and waits for
        // its pixel to change. Finally it clicks (270, 262), which ends the dialog with OK, since
        // the run call returns true.
        InputScript script(
            {f.ClickAt(60, 136), f.ListIs(true),
             [&] {
                 for (int i = 0; i < f.ListCount(); ++i) {
                     wchar_t name[64] = {};
                     SendMessageW(f.List(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
                     listed.push_back(name);
                 }
                 picture = test::SaveScreenshot(test::OwnedDialog(f.host.Handle()),
                                                std::string("assign-macro-dialog-") + language);
                 RECT item{};
                 // Index 2 is the third stored name. Clicking 4 pixels below the item's top lands
                 // inside that row whatever its height.
                 SendMessageW(f.List(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
                 test::ClickAt(test::ScreenPointOf(f.List(), 20, item.top + 4));
                 return true;
             },
             f.ListIs(false),
             [&] {
                 HWND dialog = test::OwnedDialog(f.host.Handle());
                 wchar_t name[64] = {};
                 GetDlgItemTextW(dialog, 592, name, 64);
                 field = name;
                 const POINT box = test::ScreenPointOf(dialog, 228, 136);
                 // The pixel is sampled before the click, so the next step can wait for the tick
                 // to be drawn instead of using a fixed delay.
                 boxBefore = test::ScreenPixel(box.x, box.y);
                 test::ClickAt(box);
                 return true;
             },
             [&] {
                 const POINT box =
                     test::ScreenPointOf(test::OwnedDialog(f.host.Handle()), 228, 136);
                 // The second box shows its tick.
                 return test::ScreenPixel(box.x, box.y) != boxBefore;
             },
             f.ClickAt(270, 262)},
            f.BailOut());
        // RunMacroAssignDialog holds the thread in its modal loop, and the script's timer runs
        // each step from inside it.
        MacroAssignResult result;
        EXPECT_TRUE(
            RunMacroAssignDialog(f.host.Handle(), f.store, f.localisation, f.images, result))
            << language;
        ASSERT_TRUE(script.Finished()) << language << ": stopped at " << script.StoppedAt();
        EXPECT_EQ(listed, (std::vector<std::wstring>{L"Macro_1", L"Macro_2", L"Fire"}));
        EXPECT_EQ(field, L"Fire");
        // The number is the zero-based position of the chosen name in the stored list, and run
        // mode 1 comes from the box clicked at (228, 136).
        EXPECT_EQ(result.macroNumber, 2);
        EXPECT_EQ(result.macroName, "Fire");
        EXPECT_EQ(result.runMode, 1);
        EXPECT_FALSE(picture.empty());
    }
}

TEST(AssignMacroDialogWin, TheListIsReadAtEachOpeningAndClosesOnASecondClickOrElsewhere) {
    MacroDialogFixture f("EN");
    std::vector<int> counts;
    InputScript script(
        {f.ClickAt(60, 136), f.ListIs(true),
         [&] {
             counts.push_back(f.ListCount());
             return true;
         },
         f.ClickAt(145, 136), f.ListIs(false),
         [&] {
             // The store is rewritten while the dialog stays open, so the count going from 3 to 4
             // shows that the names are read again at each opening.
             MacroStore(f.store).WriteMacroNames({"Macro_1", "Macro_2", "Fire", "Macro_4"});
             return true;
         },
         f.ClickAt(60, 136), f.ListIs(true),
         [&] {
             counts.push_back(f.ListCount());
             return true;
         },
         f.ClickAt(100, 60), f.ListIs(false), f.ClickAt(330, 262)},
        f.BailOut());
    // These preset values let the test show that Cancel leaves the caller's result untouched.
    MacroAssignResult result{7, "kept", 2};
    EXPECT_FALSE(RunMacroAssignDialog(f.host.Handle(), f.store, f.localisation, f.images, result));
    ASSERT_TRUE(script.Finished()) << "stopped at " << script.StoppedAt();
    EXPECT_EQ(counts, (std::vector<int>{3, 4}));
    EXPECT_EQ(result.macroNumber, 7) << "Cancel leaves the caller's data alone";

    // OK without a choice: no macro.
    InputScript ok({f.ClickAt(270, 262)}, f.BailOut());
    // The same result, still holding 7, "kept" and 2, is overwritten on OK even when no name was
    // chosen: the number becomes -1 and the run mode 0.
    EXPECT_TRUE(RunMacroAssignDialog(f.host.Handle(), f.store, f.localisation, f.images, result));
    EXPECT_EQ(result.macroNumber, -1);
    EXPECT_EQ(result.runMode, 0);
}

}  // namespace
}  // namespace ventrio
