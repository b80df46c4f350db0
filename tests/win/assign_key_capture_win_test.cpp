// The key capture dialog with real keys: the hook names every key the dialog takes from its
// queue, Enter and Escape do not close it, OK gives the last name back, Cancel and the close area
// keep the preset, a drag anywhere else moves it, and the hook goes with the dialog.
#include <gtest/gtest.h>

#include <functional>

#include "assign/win/key_capture_dialog.h"
#include "platform/win/wide_text.h"
#include "tests/win/assign_win_support.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using test::InputScript;

// Reads the text of the control with id 502 as the dialog shows the key name. The buffer holds 31
// characters and a terminator, so a longer name is cut short.
std::wstring ShownKeyName(HWND dialog) {
    wchar_t name[32] = {};
    GetDlgItemTextW(dialog, 502, name, 32);
    return name;
}

// Returns the localisation loaded for the given language code by value, so each loop iteration
// gets its own copy.
Localisation Localised(const char* code) {
    Localisation localisation;
    localisation.Load(code);
    return localisation;
}

// Steps use this to wait for the modal dialog: a step that returns false is tried again, and the
// handle stays null until the dialog has a window.
bool Shown(const Dialog& dialog) {
    return dialog.Handle() != nullptr && IsWindowVisible(dialog.Handle());
}

// Runs once for each of three languages. Key names come from the keyboard layout, not from the
// dialog's language, so the expected names are the same each time.
TEST(AssignKeyCaptureWin, NamesEveryKeyPressedAndGivesTheLastOneBackWithOk) {
    // The dialog shows the platform's name of each key. Under an English layout the letters,
    // digits and function keys are named as the key table lists them; the names of the other
    // keys depend on the platform (Windows says "Enter" and "Right Ctrl").
    struct Key {
        WORD vk;
        const char* tableName;  // nullptr: the platform's name, whatever it is
    };
    // Ten keys, so shown should end with 11 entries: the empty name read before any key, then one
    // per key. Enter and Escape are included to show that they are captured and do not close the
    // dialog.
    const Key keys[] = {
        {'A', "A"},           {'7', "7"},           {VK_F5, "F5"},        {VK_RCONTROL, nullptr},
        {VK_LSHIFT, nullptr}, {VK_RETURN, nullptr}, {VK_ESCAPE, nullptr}, {VK_SPACE, nullptr},
        {VK_F1, "F1"},        {VK_TAB, nullptr},
    };
    // Each language gets its own host window, dialog and script, so nothing carries over between
    // runs.
    for (const char* language : {"EN", "DE", "CHT"}) {
        test::HostWindow host;
        const Localisation localisation = Localised(language);
        SkinImageCache images;
        // An empty preset makes the name read before any key the empty string, which is the first
        // entry expected below.
        CSingleDialog dialog(localisation, images, "");
        std::vector<std::string> shown;
        bool hookWhileOpen = false;
        COLORREF okNormal = CLR_INVALID, keyBox = CLR_INVALID;
        std::filesystem::path picture;
        // Waits until the dialog is visible, then records whether the hook is in place and the
        // name shown before any key is pressed.
        std::vector<InputScript::Step> steps{[&] {
            if (!Shown(dialog)) {
                return false;
            }
            hookWhileOpen = dialog.HookInstalled();
            shown.push_back(Narrow(ShownKeyName(dialog.Handle())));
            return true;
        }};
        for (const Key& key : keys) {
            // Captures the key by value, because the step runs later while DoModal is running, not
            // during this loop.
            steps.push_back([key] {
                test::TapKey(key.vk);
                return true;
            });
            // Each key is named by the time the dialog has handled it.
            steps.push_back([&dialog, &shown] {
                // Gives the dialog time to take the key from its queue before the name is read.
                test::PumpMessages(30);
                if (!Shown(dialog)) {
                    // If Enter or Escape closed the dialog, no entry is added, so shown comes up
                    // short and the comparison below fails.
                    return true;  // it closed; the checks below say so
                }
                shown.push_back(Narrow(ShownKeyName(dialog.Handle())));
                return true;
            });
        }
        steps.push_back([&] {
            // Q is the last key pressed, so OK must give back Q rather than Tab. The pointer is
            // parked away from OK so that OK is drawn in its normal state before it is sampled.
            test::TapKey('Q');
            test::MoveMouseTo(test::ScreenPointOf(dialog.Handle(), 150, 200));
            return true;
        });
        steps.push_back([&] {
            // Records OK's normal pixel and the key box's pixel, which is expected to be white,
            // and saves a screenshot. The pointer then moves onto OK.
            const POINT ok = test::ScreenPointOf(dialog.Handle(), 250, 262);
            okNormal = test::ScreenPixel(ok.x, ok.y);
            const POINT box = test::ScreenPointOf(dialog.Handle(), 76, 131);
            keyBox = test::ScreenPixel(box.x, box.y);
            picture =
                test::SaveScreenshot(dialog.Handle(), std::string("assign-key-dialog-") + language);
            test::MoveMouseTo(ok);
            return true;
        });
        steps.push_back([&] {
            const POINT ok = test::ScreenPointOf(dialog.Handle(), 250, 262);
            // OK shows its over image while pointed at; the script waits for the repaint.
            if (test::ScreenPixel(ok.x, ok.y) == okNormal) {
                return false;
            }
            test::ClickAt(ok);
            return true;
        });
        // The second callable ends the dialog with IDCANCEL if it is called. DoModal then returns
        // something other than the expected IDOK instead of hanging.
        InputScript script(std::move(steps), [&] { dialog.EndDialog(IDCANCEL); });

        EXPECT_EQ(dialog.DoModal(host.Handle()), IDOK) << language;
        // An ASSERT here leaves the test, so the remaining languages are not run once a script
        // stalls.
        ASSERT_TRUE(script.Finished()) << language << ": stopped at " << script.StoppedAt();
        EXPECT_TRUE(hookWhileOpen);
        EXPECT_FALSE(dialog.HookInstalled()) << "the hook goes with the dialog";
        std::vector<std::string> expected{""};
        for (const Key& key : keys) {
            expected.push_back(key.tableName != nullptr ? key.tableName
                                                        : Narrow(test::PlatformKeyName(key.vk)));
            // A key with no platform name would otherwise match an empty shown entry and pass
            // unnoticed.
            EXPECT_FALSE(expected.back().empty()) << "no name for key " << key.vk;
        }
        EXPECT_EQ(shown, expected) << language;
        EXPECT_EQ(dialog.KeyName(), "Q");
        EXPECT_EQ(keyBox, RGB(255, 255, 255));
        EXPECT_FALSE(picture.empty());
    }
}

TEST(AssignKeyCaptureWin, CancelKeepsThePresetAndADragAnywhereElseMovesTheDialog) {
    // The two ways out are Cancel at (330, 262) and the close area at (360, 14), both in dialog
    // coordinates.
    const std::pair<const char*, POINT> ways[] = {{"Cancel", {330, 262}}, {"close", {360, 14}}};
    for (const auto& [way, point] : ways) {
        test::HostWindow host;
        const Localisation localisation = Localised("EN");
        SkinImageCache images;
        // The preset goes in through result. The dialog must show F5, and result must still hold
        // F5 after it is cancelled.
        KeyCaptureResult result{"F5"};
        std::wstring preset;
        RECT before{}, after{};
        HWND dialog = nullptr;
        POINT grip{};
        // A plain copy of the point, which the lambdas below capture.
        const POINT at = point;
        InputScript script({[&] {
                                dialog = test::OwnedDialog(host.Handle());
                                if (dialog == nullptr) {
                                    return false;
                                }
                                preset = ShownKeyName(dialog);
                                GetWindowRect(dialog, &before);
                                // The drag starts at (120, 200), away from the buttons and the
                                // close area.
                                grip = test::ScreenPointOf(dialog, 120, 200);
                                test::LeftButton(grip, true);
                                return true;
                            },
                            [&] {
                                // Moves by 40 and 30 pixels. The window rectangle must shift by
                                // exactly that amount, as checked below.
                                test::MoveMouseTo(POINT{grip.x + 40, grip.y + 30});
                                return true;
                            },
                            [&] {
                                test::LeftButton(POINT{grip.x + 40, grip.y + 30}, false);
                                return true;
                            },
                            [&] {
                                GetWindowRect(dialog, &after);
                                // B is pressed after the drag. Because the dialog is then
                                // cancelled, B must not reach result.
                                test::TapKey('B');
                                return true;
                            },
                            [&] {
                                test::ClickAt(test::ScreenPointOf(dialog, at.x, at.y));
                                return true;
                            }},
                           [&] { PostMessageW(test::OwnedDialog(host.Handle()), WM_CLOSE, 0, 0); });
        EXPECT_FALSE(RunKeyCaptureDialog(host.Handle(), localisation, images, result)) << way;
        EXPECT_TRUE(script.Finished()) << way << ": stopped at " << script.StoppedAt();
        EXPECT_EQ(preset, L"F5") << way;
        EXPECT_EQ(result.keyName, "F5") << way;
        EXPECT_EQ(after.left - before.left, 40) << way;
        EXPECT_EQ(after.top - before.top, 30) << way;
    }
}

// The hook goes with the dialog whichever way it closes, so the thread's keyboard is never left
// captured.
TEST(AssignKeyCaptureWin, TheHookGoesOnEveryWayOut) {
    // Describes one way of closing the dialog and the result DoModal must then give. All three
    // ways expect IDCANCEL.
    struct Way {
        const char* name;
        std::function<void(HWND)> close;
        INT_PTR result;
    };
    const Way ways[] = {
        {"Cancel", [](HWND d) { test::ClickAt(test::ScreenPointOf(d, 330, 262)); }, IDCANCEL},
        {"close area", [](HWND d) { test::ClickAt(test::ScreenPointOf(d, 360, 14)); }, IDCANCEL},
        {"WM_CLOSE", [](HWND d) { PostMessageW(d, WM_CLOSE, 0, 0); }, IDCANCEL},
    };
    for (const Way& way : ways) {
        test::HostWindow host;
        const Localisation localisation = Localised("EN");
        SkinImageCache images;
        CSingleDialog dialog(localisation, images, "F5");
        bool hookWhileOpen = false;
        InputScript script({[&] {
                               if (!Shown(dialog)) {
                                   return false;
                               }
                               hookWhileOpen = dialog.HookInstalled();
                               way.close(dialog.Handle());
                               return true;
                           }},
                           [&] { dialog.EndDialog(IDOK); });
        EXPECT_EQ(dialog.DoModal(host.Handle()), way.result) << way.name;
        EXPECT_TRUE(script.Finished()) << way.name;
        EXPECT_TRUE(hookWhileOpen) << way.name;
        EXPECT_FALSE(dialog.HookInstalled()) << way.name;
    }
}

// Passed to the dialog in place of the call that sets the hook. It refuses with
// ERROR_HOOK_NEEDS_HMOD, which is 1428, the code expected in the message below.
HHOOK RefusedHook(HOOKPROC) {
    SetLastError(ERROR_HOOK_NEEDS_HMOD);
    return nullptr;
}

TEST(AssignKeyCaptureWin, AHookThatCannotBeInstalledIsReportedAndOkKeepsThePreset) {
    test::HostWindow host;
    // A non-ASCII host title. The expected caption equals it, which checks that the wide text
    // arrives intact.
    SetWindowTextW(host.Handle(), L"Korvex2016版");
    const Localisation localisation = Localised("EN");
    SkinImageCache images;
    CSingleDialog dialog(localisation, images, "F5", &RefusedHook);
    test::MessageBoxSeen message;
    std::wstring shown;
    // The dialog first shows a message box about the hook, and this step reads and confirms it.
    InputScript script({[&] { return test::ReadAndConfirmMessageBox(dialog.Handle(), message); },
                        [&] {
                            // Waits until the message box has gone and the dialog is showing
                            // again.
                            if (!Shown(dialog) || test::OwnedDialog(dialog.Handle()) != nullptr) {
                                return false;
                            }
                            // Without a hook, B is not captured, so the shown name stays at the
                            // preset.
                            test::TapKey('B');
                            return true;
                        },
                        [&] {
                            shown = ShownKeyName(dialog.Handle());
                            // Clicks inside OK, as the IDOK expected below confirms. The dialog
                            // still gives back the preset.
                            test::ClickAt(test::ScreenPointOf(dialog.Handle(), 260, 262));
                            return true;
                        }},
                       [&] { dialog.EndDialog(IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(host.Handle()), IDOK);
    ASSERT_TRUE(script.Finished()) << "stopped at " << script.StoppedAt();
    EXPECT_EQ(message.text, L"KeyboardHook_SingleDlgKey Install error code :1428\n");
    EXPECT_EQ(message.caption, L"Korvex2016版");
    EXPECT_EQ(shown, L"F5") << "nothing is captured without the hook";
    EXPECT_EQ(dialog.KeyName(), "F5");
}

}  // namespace
}  // namespace ventrio
