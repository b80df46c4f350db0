// The assignment menu and the dispatcher on the screen, driven with real input: where the menu
// opens, choosing with the mouse through a sub-menu, with the right button and with the keyboard,
// the click rule's message box, and the dialogs the dispatcher runs.
#include <gtest/gtest.h>

#include "assign/button_catalogue.h"
#include "assign/win/assignment_menu.h"
#include "macro/macro_store.h"
#include "platform/win/wide_text.h"
#include "skin/win/ex_menu.h"
#include "skin/win/skinned_dialog.h"
#include "tests/win/assign_win_support.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using test::InputScript;

// The row the menu opens beside, in screen coordinates; its placement is expected at left 315 (310
// + 5) and top 214.
constexpr RECT kRowScreen{180, 214, 310, 230};

struct MenuFixture {
    explicit MenuFixture(const char* language)
        : font(CreateSkinFont({std::string(FontFace(language)), 13, 400})) {
        localisation.Load(language);
        localisation.CopyDpiLabelsFromTexts();
        // Buttons 0 and 1 click, the others open the context menu.
        for (size_t i = 0; i < kButtonCount; ++i) {
            // Two click buttons let the click-rule test turn button 1 into Back and leave button 0
            // as the only click button.
            config.working[rec::kButtonFunction + i] = i < 2 ? kFunctionClick : kFunctionMenu;
        }
    }

    AssignmentServices Services() { return {config, localisation, images, font.Get()}; }

    MenuFramePainter frames;  // as the program has on its window thread
    ConfigState config;
    Localisation localisation;
    SkinImageCache images;
    ScopedFont font;  // as the main window's, in the language's face
    test::HostWindow host{SIZE{600, 400}};
};

// Global so the MenusOpen step can hand the windows it saw to the later steps. Every step runs on
// this thread from the timer, so nothing else touches it.
std::vector<HWND> g_menus;  // the menu windows the last script saw

// Waits for `count` menu windows to be open.
InputScript::Step MenusOpen(size_t count) {
    // True only for exactly `count` windows, so waiting for 2 keeps failing until the sub-menu has
    // appeared.
    return [count] {
        g_menus = test::VisibleMenuWindows();
        return g_menus.size() == count;
    };
}

// Used as the bail-out: ending the active menu lets OpenAssignmentMenu return, so a stuck script
// fails instead of hanging.
void EndAnyMenu() {
    EndMenu();
}

TEST(AssignMenuWin, OpensBesideTheRowAndTheMouseChoosesThroughASubMenu) {
    for (const char* language : {"EN", "CHT"}) {
        MenuFixture f(language);
        RECT menuRect{};
        std::filesystem::path picture;
        InputScript script({MenusOpen(1),
                            [&] {
                                // The main menu's rectangle is taken before the sub-menu opens,
                                // for the placement checks and the screenshot area.
                                GetWindowRect(g_menus[0], &menuRect);
                                // "Multimedia Commands +" opens its list.
                                test::ClickAt(test::MenuItemCentre(g_menus[0], 7));
                                return true;
                            },
                            MenusOpen(2),
                            [&] {
                                // Point at "Mute" first, so the picture shows it selected.
                                test::MoveMouseTo(test::MenuItemCentre(g_menus[1], 5));
                                return true;
                            },
                            [&] {
                                RECT both{}, sub{};
                                GetWindowRect(g_menus[1], &sub);
                                UnionRect(&both, &menuRect, &sub);
                                // An 8-pixel margin around the union of both menus keeps their
                                // frames in the picture.
                                InflateRect(&both, 8, 8);
                                picture = test::SaveScreenRect(
                                    both, std::string("assign-menu-") + language);
                                test::ClickAt(test::MenuItemCentre(g_menus[1], 5));
                                return true;
                            }},
                           &EndAnyMenu);
        AssignmentServices services = f.Services();
        const std::optional<int> chosen =
            OpenAssignmentMenu(f.host.Handle(), 3, kRowScreen, services);
        ASSERT_TRUE(script.Finished()) << language << ": stopped at step " << script.StoppedAt();
        // 2055 is the command the menu returns for the item chosen in the sub-menu. Below, the
        // dispatcher turns it into button 3's function, code and label.
        EXPECT_EQ(chosen, 2055) << language;
        // Beside the row: its right edge plus 5, its top.
        EXPECT_EQ(menuRect.left, kRowScreen.right + 5) << language;
        EXPECT_EQ(menuRect.top, kRowScreen.top) << language;
        EXPECT_FALSE(picture.empty());
        EXPECT_EQ(GetFocus(), f.host.Handle()) << "the owner gets the keyboard back";

        // The dispatcher writes into button 3's slots of the working record and into its label,
        // which the next lines check per language.
        ASSERT_TRUE(OnAssignmentCommand(f.host.Handle(), *chosen, 3, services));
        EXPECT_EQ(f.config.working[rec::kButtonFunction + 3], kFunctionMultimedia);
        EXPECT_EQ(f.config.working[rec::kMultimediaCode + 3], 0xE2);
        EXPECT_EQ(f.config.labels[3], std::string(language) == "EN" ? "Mute" : "靜音");
    }
}

TEST(AssignMenuWin, TheRightButtonAndTheKeyboardChooseTooAndEscapeDismisses) {
    // Each case gives a description, the input that chooses, and the command the menu should
    // return. An expected 0 means the menu was dismissed.
    struct Case {
        const char* what;
        std::function<void(HWND menu)> choose;
        int command;
    };
    const Case cases[] = {
        {"right button on Back",
         [](HWND menu) { test::ClickAt(test::MenuItemCentre(menu, 4), true); }, 2005},
        {"thirteen times down, then Enter",
         [](HWND) {
             // Keyboard choices depend on item positions, so changing the menu's item order
             // changes which command these presses reach.
             for (int i = 0; i < 13; ++i) {
                 test::TapKey(VK_DOWN);
             }
             test::TapKey(VK_RETURN);
         },
         2013},
        {"down into the DPI list, right, down, Enter",
         [](HWND) {
             for (int i = 0; i < 7; ++i) {
                 test::TapKey(VK_DOWN);
             }
             test::TapKey(VK_RIGHT);
             test::TapKey(VK_DOWN);
             test::TapKey(VK_RETURN);
         },
         2021},
        {"Escape", [](HWND) { test::TapKey(VK_ESCAPE); }, 0},
    };
    // A new fixture per case, and row 5 opens the menu because the constructor gave it the menu
    // function.
    for (const Case& c : cases) {
        MenuFixture f("EN");
        InputScript script({MenusOpen(1),
                            [&] {
                                c.choose(g_menus[0]);
                                return true;
                            }},
                           &EndAnyMenu);
        const auto chosen = OpenAssignmentMenu(f.host.Handle(), 5, kRowScreen, f.Services());
        EXPECT_TRUE(script.Finished()) << c.what;
        EXPECT_EQ(chosen, c.command) << c.what;
    }
}

TEST(AssignMenuWin, TheLastClickButtonsMenuNeverOpens) {
    MenuFixture f("EN");
    // With button 1 turned into Back, button 0 is the only click button left, so its menu must
    // refuse to open.
    f.config.working[rec::kButtonFunction + 1] = kFunctionBack;
    const ConfigRecord before = f.config.working;
    test::MessageBoxSeen message;
    bool sawMenu = false;
    InputScript script({[&] {
                           // Checked at every tick until the message box is found, so a menu shown
                           // before the box would be noticed.
                           sawMenu = sawMenu || !test::VisibleMenuWindows().empty();
                           // Returns false until the box is up, then records its caption and text
                           // and confirms it with Enter.
                           return test::ReadAndConfirmMessageBox(f.host.Handle(), message);
                       }},
                       [&] { PostMessageW(test::OwnedDialog(f.host.Handle()), WM_CLOSE, 0, 0); });
    // nullopt means no menu was shown at all, unlike the 0 returned when a shown menu is
    // dismissed.
    EXPECT_EQ(OpenAssignmentMenu(f.host.Handle(), 0, kRowScreen, f.Services()), std::nullopt);
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(sawMenu);
    EXPECT_EQ(message.caption, L"ATTENTION!!");
    EXPECT_EQ(message.text, L"At least one button must be set as the \"click\" function.");
    EXPECT_EQ(f.config.working, before);

    // Any other button's menu opens, once the owner's loop has taken in what the message box
    // left behind, as it does between two clicks on rows.
    test::PumpMessages(200);
    InputScript other({MenusOpen(1),
                       [] {
                           test::TapKey(VK_ESCAPE);
                           return true;
                       }},
                      &EndAnyMenu);
    // Row 1 now holds Back, not click, so its menu opens, and Escape makes it return 0.
    EXPECT_EQ(OpenAssignmentMenu(f.host.Handle(), 1, kRowScreen, f.Services()), 0);
    EXPECT_TRUE(other.Finished());
}

TEST(AssignMenuWin, TheDispatcherRunsTheKeyAndMacroDialogs) {
    MenuFixture f("EN");
    // The dispatcher's macro dialog reads its names from the store path kept in the configuration.
    f.config.macroStore = test::ScratchFile(L"assign-menu-record.ini");
    MacroStore(f.config.macroStore).WriteMacroNames({"Macro_1", "Macro_2", "Fire"});
    f.config.working[rec::kKeyCode + 2] = 0x3E;  // F5, from an earlier assignment
    AssignmentServices services = f.Services();

    // The key dialog opens with the stored key; F7 replaces it.
    std::wstring preset;
    // The returned steps capture `f` by reference, so they are only used while this test's fixture
    // is alive.
    const auto clickInDialog = [&](int x, int y) {
        return [&f, x, y] {
            HWND dialog = test::OwnedDialog(f.host.Handle());
            if (dialog == nullptr) {
                return false;
            }
            test::ClickAt(test::ScreenPointOf(dialog, x, y));
            return true;
        };
    };
    const auto bailOut = [&] { PostMessageW(test::OwnedDialog(f.host.Handle()), WM_CLOSE, 0, 0); };
    {
        // The key field 502 is read before F7 is pressed, so `preset` shows what the dialog loaded
        // from button 2's stored key code.
        InputScript script({[&] {
                                HWND dialog = test::OwnedDialog(f.host.Handle());
                                if (dialog == nullptr) {
                                    return false;
                                }
                                wchar_t name[32] = {};
                                GetDlgItemTextW(dialog, 502, name, 32);
                                preset = name;
                                test::TapKey(VK_F7);
                                return true;
                            },
                            clickInDialog(260, 262)},
                           bailOut);
        // Command 2011 runs the key dialog for button 2. The click at (260, 262) confirms it, so
        // the call returns true.
        EXPECT_TRUE(OnAssignmentCommand(f.host.Handle(), 2011, 2, services));
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(preset, L"F5");
    EXPECT_EQ(f.config.working[rec::kButtonFunction + 2], kFunctionSingleKey);
    EXPECT_EQ(f.config.working[rec::kKeyCode + 2], 0x40);
    EXPECT_EQ(f.config.labels[2], "Assign Keyboard Key-F7");

    // A macro with the third run mode, then the dialog cancelled: the macro stays.
    {
        // Opens the list, clicks the third name, ticks the box at (228, 186) and confirms with
        // (270, 262).
        InputScript script({clickInDialog(60, 136),
                            [&] {
                                // Only the list control's existence is checked here, not its
                                // visibility, before the third item is clicked.
                                HWND list = GetDlgItem(test::OwnedDialog(f.host.Handle()), 593);
                                if (list == nullptr) {
                                    return false;
                                }
                                RECT item{};
                                SendMessageW(list, LB_GETITEMRECT, 2,
                                             reinterpret_cast<LPARAM>(&item));
                                test::ClickAt(test::ScreenPointOf(list, 20, item.top + 4));
                                return true;
                            },
                            clickInDialog(228, 186), clickInDialog(270, 262)},
                           bailOut);
        EXPECT_TRUE(OnAssignmentCommand(f.host.Handle(), 2012, 4, services));
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(f.config.working[rec::kButtonFunction + 4], kFunctionMacro);
    // Index 2 and run mode 2 are zero-based: the third name and the third box.
    EXPECT_EQ(f.config.working[rec::kMacroIndex + 4], 2);
    EXPECT_EQ(f.config.working[rec::kMacroRunMode + 4], 2);
    EXPECT_EQ(f.config.labels[4], "Macro:Fire");
    const ConfigRecord withMacro = f.config.working;
    {
        // A click at client point (360, 14) ends the dialog without OK. The call returns false,
        // and the record and label stay as they were.
        InputScript script({clickInDialog(360, 14)}, bailOut);
        EXPECT_FALSE(OnAssignmentCommand(f.host.Handle(), 2012, 4, services));
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(f.config.working, withMacro);
    EXPECT_EQ(f.config.labels[4], "Macro:Fire");
}

}  // namespace
}  // namespace ventrio
