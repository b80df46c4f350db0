// The macro manager's window under Wine: its controls and pictures, the recording hook with real
// keys, the in-place editors and the key list's menu with real clicks and keys, its key filter,
// and its one entry point, modal over an owner that may end before it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assign/button_catalogue.h"
#include "macro/win/macro_manager.h"
#include "macro/win/macro_program_dialog.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/win/wide_text.h"
#include "resources/resource_ids.h"
#include "skin/win/ex_menu.h"
#include "skin/win/lb_editor_wnd.h"
#include "skin/win/list_box.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;
using Layout = MacroManagerLayout;

// Steps run one after another from a thread timer, which every message loop dispatches, the
// modal ones of dialogs, menus and message boxes included. A step returns false to be tried
// again at the next tick.
class Script {
  public:
    using Step = std::function<bool()>;

    // A thread timer's callback gets no user pointer, so the script registers itself in s_current.
    // Only one Script may live at a time. The timer has no window, so any message loop on this
    // thread runs Tick every 60 ms.
    explicit Script(std::vector<Step> steps) : m_steps(std::move(steps)) {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 60, &Script::Tick);
    }
    // The timer is killed before s_current is cleared, so no later tick reaches a destroyed
    // script.
    ~Script() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    bool Finished() const { return m_next == m_steps.size(); }
    size_t StepsDone() const { return m_next; }

  private:
    // Runs at most one step per tick. After 400 ticks (about 24 s at 60 ms) it stops trying,
    // leaving Finished false rather than ticking forever; callers check Finished.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        Script* self = s_current;
        if (self == nullptr || self->m_busy || self->Finished() || ++self->m_ticks > 400) {
            return;
        }
        self->m_busy = true;  // a step that opens a message box or a menu ticks inside it
        // The step's result alone decides whether to move on; false leaves the same step for the
        // next tick.
        if (self->m_steps[self->m_next]()) {
            ++self->m_next;
        }
        self->m_busy = false;
    }

    static inline Script* s_current = nullptr;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_ticks = 0;
    bool m_busy = false;
    UINT_PTR m_timer = 0;
};

// The text of the message box showing now, closed with its OK button; empty when none shows.
std::string CloseMessageBox() {
    // Dialogs share the class of message boxes; a message box is the one with a text control.
    for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box != nullptr;
         box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
        if (IsWindowVisible(box) && GetDlgItem(box, 0xFFFF) != nullptr) {
            wchar_t text[512]{};
            GetDlgItemTextW(box, 0xFFFF, text, 512);
            // Posted rather than sent, so the step returns before the box's own modal loop closes
            // it.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return Narrow(text);
        }
    }
    return {};
}

// Reads every line through ListBoxItemText, so whole lists compare against expected vectors.
Lines Items(HWND list) {
    Lines items;
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        items.push_back(ListBoxItemText(list, i));
    }
    return items;
}

// The centre of an item's rectangle from LB_GETITEMRECT, in the list's client coordinates; a click
// there hits that item.
POINT ItemCentre(HWND list, int index) {
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    return POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

void ClickItem(HWND list, int index, bool right = false) {
    const POINT at = ItemCentre(list, index);
    test::ClickAt(list, at.x, at.y, right);
}

// The two stored macros most tests start from. The first holds key lines with a 120 ms delay; the
// second, with loop count 3, is the one the delete test expects to move into block 0.
const Macro kTyped = {"Macro_1", 1, false, {"A   Dn", "120 ms", "A   Up", "B   Dn", "B   Up"}};
const Macro kClicks = {"Macro_2", 3, true, {"L-Button   Dn", "L-Button   Up"}};

// 25 events with 2 s after each: 150 bytes, so the meter warns.
Macro LongMacro() {
    // Fifty lines, alternating Space press and release, each followed by a 2000 ms delay.
    Macro macro{"Long", 1, true, {}};
    for (int i = 0; i < 25; ++i) {
        macro.lines.push_back(i % 2 == 0 ? "Space   Dn" : "Space   Up");
        macro.lines.push_back("2000 ms");
    }
    return macro;
}

class MacroManagerWin : public ::testing::Test {
  protected:
    // Writes each macro, then the name list in the given order. That order sets the list
    // positions, so the first macro is index 0.
    void StoreMacros(const std::vector<Macro>& macros) {
        Names names;
        for (const Macro& macro : macros) {
            names.push_back(macro.name);
            store.WriteMacro(macro);
        }
        store.WriteMacroNames(names);
    }

    // The manager as a modeless window, pumped by Pump, so that a test drives it step by step.
    CMacroProgramDialog& Open(const char* language = "EN") {
        localisation.Load(language);
        localisation.code = language;
        dialog = std::make_unique<CMacroProgramDialog>(store, clock, localisation, images);
        EXPECT_TRUE(dialog->Create(nullptr));
        ShowWindow(dialog->Handle(), SW_SHOW);
        SetForegroundWindow(dialog->Handle());
        Pump(100);
        return *dialog;
    }

    // The manager's own loop in small: our windows' filters, then the dialog keys.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeout = 3000) {
        const ULONGLONG end = GetTickCount64() + timeout;
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (PreTranslateThroughParents(message) ||
                    (dialog && dialog->Handle() != nullptr &&
                     IsDialogMessageW(dialog->Handle(), &message))) {
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (done()) {
                return true;
            }
            if (GetTickCount64() >= end) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    // The outer timeout is 100 ms longer than the pump, so the time predicate, not the timeout,
    // ends it.
    void Pump(DWORD milliseconds) {
        const ULONGLONG end = GetTickCount64() + milliseconds;
        PumpUntil([&] { return GetTickCount64() >= end; }, milliseconds + 100);
    }
    // Clicks the centre of the area's rectangle in the manager's client coordinates.
    void ClickArea(ManagerArea area) {
        const PixelRect rect = AreaRect(area);
        test::ClickAt(dialog->Handle(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    void ClickRecordButton() { test::ClickAt(dialog->RecordButton().Handle(), 60, 12); }
    // Reads the screen rather than the window's bitmap, so the window must be shown and in front,
    // which Open arranges.
    COLORREF ClientPixel(int x, int y) {
        POINT at{x, y};
        ClientToScreen(dialog->Handle(), &at);
        return test::ScreenPixel(at.x, at.y);
    }

    // Members are destroyed in reverse order, so the dialog goes before the store, localisation
    // and images it was built with.
    MenuFramePainter frames;  // the key list's menu as the program shows it
    test::TempFolder folder;
    MacroStore store{folder.Path() / L"record.ini"};
    SystemClock clock;
    Localisation localisation;
    SkinImageCache images;
    std::unique_ptr<CMacroProgramDialog> dialog;
};

TEST_F(MacroManagerWin, OpensOverItsBackgroundWithTheStoresMacros) {
    StoreMacros({kTyped, kClicks});
    CMacroProgramDialog& manager = Open();
    ASSERT_TRUE(manager.HasControls());
    const SIZE size = ClientSize(manager.Handle());
    EXPECT_EQ(size.cx, 495);
    EXPECT_EQ(size.cy, 437);
    wchar_t title[64]{};
    GetWindowTextW(manager.Handle(), title, 64);
    EXPECT_EQ(Narrow(title), "Macro Manager");

    // The controls where the layout puts them, with their ids.
    const auto placed = [&](HWND control, const PixelRect& rect) {
        RECT at{};
        GetWindowRect(control, &at);
        MapWindowPoints(nullptr, manager.Handle(), reinterpret_cast<POINT*>(&at), 2);
        return PixelRect{at.left, at.top, at.right, at.bottom} == rect;
    };
    EXPECT_TRUE(placed(manager.NameList(), Layout::kNameList));
    EXPECT_TRUE(placed(manager.KeyList(), Layout::kKeyList));
    EXPECT_TRUE(placed(manager.LoopField(), Layout::kLoopField));
    EXPECT_TRUE(placed(manager.RecordButton().Handle(), Layout::kRecordButton));
    // The controls keep their ids, so GetDlgItem finds them; a later test relies on id 151 being
    // absent when no controls are made.
    EXPECT_EQ(GetDlgItem(manager.Handle(), 151), manager.NameList());
    EXPECT_EQ(GetDlgItem(manager.Handle(), 1006), manager.KeyList());
    EXPECT_EQ(GetDlgItem(manager.Handle(), 149), manager.LoopField());

    EXPECT_EQ(Items(manager.NameList()), (Names{"Macro_1", "Macro_2"}));
    EXPECT_EQ(SendMessageW(manager.NameList(), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Items(manager.KeyList()), kTyped.lines);
    EXPECT_FALSE(IsWindowEnabled(manager.LoopField()));
    EXPECT_EQ(manager.RecordButton().GetCaption(), "Start Recording");
    // The meter's bar: 8 of 126 bytes filled in the bar's colour, the rest the track's.
    const COLORREF fill = RGB(0x8D, 0x91, 0x99);
    const COLORREF track = RGB(0x2A, 0x2C, 0x31);
    // Two pixels inside the track's left end show the fill colour and two inside its right end
    // show the track, as 8 of 126 bytes should.
    EXPECT_EQ(ClientPixel(Layout::kMeterTrack.left + 2, Layout::kMeterTrack.top + 2), fill);
    EXPECT_EQ(ClientPixel(Layout::kMeterTrack.right - 2, Layout::kMeterTrack.top + 2), track);

    // Choosing the second macro: its lines, its ticked loop count.
    ClickItem(manager.NameList(), 1);
    // The selection reaches the model through the list's notification, so the test pumps until the
    // model moves rather than reading it right after the click.
    ASSERT_TRUE(PumpUntil([&] { return manager.Model().Current() == 1; }));
    Pump(50);
    EXPECT_EQ(Items(manager.KeyList()), kClicks.lines);
    EXPECT_TRUE(IsWindowEnabled(manager.LoopField()));
    wchar_t loop[16]{};
    GetWindowTextW(manager.LoopField(), loop, 16);
    EXPECT_EQ(Narrow(loop), "3");

    // The close area lights up under the pointer, and goes dark when it leaves.
    const COLORREF closeNormal = ClientPixel(430, 29);
    POINT over{440, 29};
    ClientToScreen(manager.Handle(), &over);
    // The real pointer moves and a WM_MOUSEMOVE is sent too, so the window sees the move whether
    // it reads the message or the cursor position.
    SetCursorPos(over.x, over.y);
    test::SendMouse(manager.Handle(), WM_MOUSEMOVE, 440, 29);
    Pump(50);
    EXPECT_NE(ClientPixel(430, 29), closeNormal);
    // 200 px left and 100 px down is off the close area, so its highlight must go.
    SetCursorPos(over.x - 200, over.y + 100);
    test::SendMouse(manager.Handle(), WM_MOUSEMOVE, 240, 129);
    Pump(50);
    EXPECT_EQ(ClientPixel(430, 29), closeNormal);
}

TEST_F(MacroManagerWin, TheHookRecordsRealKeysAndKeepsThemFromOtherWindows) {
    StoreMacros({kTyped, kClicks});
    CMacroProgramDialog& manager = Open();
    // Somewhere else on the desktop, the window the user types into.
    test::HostWindow elsewhere(SIZE{200, 60});
    SetWindowPos(elsewhere.Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND edit = CreateWindowExW(0, L"EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 180,
                                24, elsewhere.Handle(), nullptr, ProgramInstance(), nullptr);
    const auto typedElsewhere = [&] {
        wchar_t text[64]{};
        GetWindowTextW(edit, text, 64);
        return Narrow(text);
    };

    // Starting a recording empties the current macro's lines, Macro_1 here, before any key
    // arrives.
    ClickRecordButton();
    ASSERT_TRUE(PumpUntil([&] { return manager.Model().IsRecording(); }));
    EXPECT_EQ(CMacroRecordHook::Active(), &manager.Hook());
    EXPECT_TRUE(manager.RecordButton().IsChecked());
    EXPECT_EQ(manager.RecordButton().GetCaption(), "Stop Recording");
    EXPECT_TRUE(Items(manager.KeyList()).empty());

    // Focus goes to another process-wide window. The hook must record keys typed there, not just
    // in the manager.
    SetForegroundWindow(elsewhere.Handle());
    SetFocus(edit);
    Pump(50);
    test::TapKey('A');
    test::TapKey('B');
    // A held key: one press recorded, its repeats reach the focused window.
    test::PressKey('C');
    test::PressKey('C');
    test::PressKey('C');
    test::ReleaseKey('C');
    test::TapKey(VK_RETURN, true);  // the keypad's Enter
    test::TapKey(VK_RETURN);
    const Lines expected = {"A   Dn",     "A   Up",    "B   Dn",         "B   Up",
                            "C   Dn",     "C   Up",    "Num Enter   Dn", "Num Enter   Up",
                            "Enter   Dn", "Enter   Up"};
    // Pumps until all ten lines are in, then 100 ms more, so any extra line would still make the
    // equality fail.
    ASSERT_TRUE(PumpUntil([&] { return Items(manager.KeyList()).size() >= expected.size(); }))
        << Items(manager.KeyList()).size() << " lines";
    Pump(100);
    EXPECT_EQ(Items(manager.KeyList()), expected);
    // Index 9 is the last of the ten lines, the newest recorded.
    EXPECT_EQ(SendMessageW(manager.KeyList(), LB_GETCURSEL, 0, 0), 9) << "the list follows";
    // Only the two repeat presses of C got through; the hook swallowed the first C press, A, B and
    // both Enters.
    EXPECT_EQ(typedElsewhere(), "cc") << "only the repeats got through";

    ClickRecordButton();
    ASSERT_TRUE(PumpUntil([&] { return !manager.Model().IsRecording(); }));
    EXPECT_EQ(CMacroRecordHook::Active(), nullptr);
    EXPECT_FALSE(manager.Hook().Installed());
    EXPECT_FALSE(manager.RecordButton().IsChecked());
    // Stopping writes the recording over Macro_1 in the store and leaves Macro_2 as stored.
    EXPECT_EQ(store.ReadMacro("Macro_1").lines, expected);
    EXPECT_EQ(store.ReadMacro("Macro_2").lines, kClicks.lines);

    // The keyboard is the desktop's again.
    SetForegroundWindow(elsewhere.Handle());
    SetFocus(edit);
    test::TapKey('D');
    // With the hook removed, D reaches the edit.
    ASSERT_TRUE(PumpUntil([&] { return typedElsewhere() == "ccd"; })) << typedElsewhere();
    EXPECT_EQ(Items(manager.KeyList()).size(), expected.size());
}

// Keys typed by xdotool into the X display, as a user's keyboard would: whether Wine's low-level
// hook sees them.
TEST_F(MacroManagerWin, TheHookSeesKeysFromTheXServer) {
    StoreMacros({kTyped});
    CMacroProgramDialog& manager = Open();
    ClickRecordButton();
    ASSERT_TRUE(PumpUntil([&] { return manager.Model().IsRecording(); }));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // Under Wine the Z: drive maps the host's root, so this runs the host's xdotool. It types x
    // then y 80 ms apart.
    std::wstring command = L"Z:\\usr\\bin\\xdotool key --delay 80 x y";
    // If the process cannot start, recording is stopped first, so FAIL does not leave the hook
    // installed.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ClickRecordButton();
        PumpUntil([&] { return !manager.Model().IsRecording(); });
        FAIL() << "xdotool cannot be started from here (error " << GetLastError() << ")";
    }
    CloseHandle(process.hThread);
    // The outcome is kept while the recording is stopped and the process handles closed. The
    // assertion comes last, so the hook always goes.
    const bool recorded = PumpUntil([&] { return Items(manager.KeyList()).size() >= 4; }, 5000);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hProcess);
    ClickRecordButton();
    PumpUntil([&] { return !manager.Model().IsRecording(); });
    ASSERT_TRUE(recorded) << Items(manager.KeyList()).size() << " lines";
    EXPECT_EQ(Items(manager.KeyList()), (Lines{"X   Dn", "X   Up", "Y   Dn", "Y   Up"}));
}

TEST_F(MacroManagerWin, ANameIsEditedInPlaceAndATakenNameIsRefused) {
    StoreMacros({kTyped, kClicks});
    CMacroProgramDialog& manager = Open();
    // Two clicks on the already selected first name open the in-place editor. CLBEditorWnd::Of is
    // non-null while an editor is open on the list.
    const POINT first = ItemCentre(manager.NameList(), 0);
    test::ClickAt(manager.NameList(), first.x, first.y);
    test::ClickAt(manager.NameList(), first.x, first.y);
    ASSERT_TRUE(PumpUntil([&] { return CLBEditorWnd::Of(manager.NameList()) != nullptr; }));
    test::TypeText(L"Jump");
    test::TapKey(VK_RETURN);
    // Enter commits the rename. The store then has the new name with the old lines, and the
    // manager stays open.
    ASSERT_TRUE(PumpUntil([&] { return manager.Model().Names()[0] == "Jump"; }));
    Pump(50);
    EXPECT_EQ(Items(manager.NameList()), (Names{"Jump", "Macro_2"}));
    EXPECT_EQ(store.ReadMacroNames(), (Names{"Jump", "Macro_2"}));
    EXPECT_EQ(store.ReadMacro("Jump").lines, kTyped.lines);
    EXPECT_TRUE(IsWindowVisible(manager.Handle())) << "Enter closed the manager";

    // A name another macro has: the old one stays and the user is told.
    test::ClickAt(manager.NameList(), first.x, first.y);
    test::ClickAt(manager.NameList(), first.x, first.y);
    ASSERT_TRUE(PumpUntil([&] { return CLBEditorWnd::Of(manager.NameList()) != nullptr; }));
    // Differs from Macro_2 only in case and must still be refused.
    test::TypeText(L"macro_2");
    std::string told;
    {
        // The refusal's message box runs its own modal loop, which would block the test. Enter is
        // therefore tapped from the script, and the next step, ticking inside that loop, reads and
        // closes the box.
        Script script({[] {
                           test::TapKey(VK_RETURN);
                           return true;
                       },
                       [&] {
                           told = CloseMessageBox();
                           return !told.empty();
                       }});
        ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }));
    }
    Pump(100);
    EXPECT_EQ(told, "Macro name already exists");
    EXPECT_EQ(Items(manager.NameList()), (Names{"Jump", "Macro_2"}));
    EXPECT_EQ(store.ReadMacroNames(), (Names{"Jump", "Macro_2"}));
}

TEST_F(MacroManagerWin, ADelayLineIsEditedInPlaceWithDigitsOnly) {
    StoreMacros({kTyped});
    CMacroProgramDialog& manager = Open();
    ClickItem(manager.KeyList(), 1);  // remembered
    ClickItem(manager.KeyList(), 2);
    ClickItem(manager.KeyList(), 1);  // chosen again: edited
    ASSERT_TRUE(PumpUntil([&] { return CLBEditorWnd::Of(manager.KeyList()) != nullptr; }));
    // Q is not a digit and is dropped, so 2, 5, 0, 0 make 2500. Tab then ends the edit and commits
    // it.
    for (const WORD key : {'2', 'Q', '5', '0', '0'}) {
        test::TapKey(key);
    }
    test::TapKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return manager.Model().Lines()[1] == "2500 ms"; }))
        << manager.Model().Lines()[1];
    Pump(50);
    EXPECT_EQ(ListBoxItemText(manager.KeyList(), 1), "2500 ms");
    EXPECT_EQ(store.ReadMacro("Macro_1").lines[1], "2500 ms");
}

TEST_F(MacroManagerWin, TheKeyListMenuInsertsAMouseClickAfterTheChosenLine) {
    StoreMacros({kTyped});
    CMacroProgramDialog& manager = Open();
    ClickItem(manager.KeyList(), 2);
    ASSERT_TRUE(PumpUntil([&] { return manager.Model().KeySelection() == 2; }));
    HWND menuWindow = nullptr;
    COLORREF itemColour = CLR_INVALID;
    {
        // The right click opens a modal menu whose loop would block the test, so the following
        // step runs from the script's timer inside that loop.
        Script script({[&] {
                           ClickItem(manager.KeyList(), 2, true);
                           return true;
                       },
                       [&] {
                           // #32768 is the system's class for popup menus; the step retries until
                           // one is visible.
                           menuWindow = FindWindowW(L"#32768", nullptr);
                           if (menuWindow == nullptr || !IsWindowVisible(menuWindow)) {
                               return false;
                           }
                           RECT rect{};
                           GetWindowRect(menuWindow, &rect);
                           // A pixel inside the first item, checked afterwards against the menu's
                           // item colour.
                           itemColour = test::ScreenPixel(rect.left + 100, rect.top + 12);
                           EXPECT_GE(rect.right - rect.left, 140);
                           test::TapKey(VK_DOWN);
                           test::TapKey(VK_DOWN);
                           test::TapKey(VK_RETURN);  // the second item
                           return true;
                       }});
        ASSERT_TRUE(PumpUntil([&] { return manager.Model().Lines().size() == 7; }, 5000))
            << "steps done: " << script.StepsDone();
    }
    Pump(50);
    EXPECT_EQ(itemColour, RGB(0x6F, 0x29, 0x29));
    EXPECT_EQ(Items(manager.KeyList()), (Lines{"A   Dn", "120 ms", "A   Up", "L-Button   Dn",
                                               "L-Button   Up", "B   Dn", "B   Up"}));
    EXPECT_EQ(SendMessageW(manager.KeyList(), LB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(store.ReadMacro("Macro_1").lines.size(), 7u);
}

TEST_F(MacroManagerWin, EnterEscapeSpaceAndF1CloseNothing) {
    StoreMacros({kTyped});
    CMacroProgramDialog& manager = Open();
    SetFocus(manager.KeyList());
    // None of these keys may close the manager or alter its lines.
    for (const WORD key : {VK_RETURN, VK_ESCAPE, VK_SPACE, VK_F1}) {
        test::TapKey(key);
    }
    Pump(200);
    EXPECT_TRUE(IsWindowVisible(manager.Handle()));
    EXPECT_EQ(manager.Model().Lines(), kTyped.lines);
    // New and Delete by their areas; the limit shows its message.
    ClickArea(ManagerArea::New);
    // New adds a second macro named Macro_2 and selects it.
    ASSERT_TRUE(PumpUntil([&] { return Items(manager.NameList()).size() == 2; }));
    EXPECT_EQ(ListBoxItemText(manager.NameList(), 1), "Macro_2");
    EXPECT_EQ(SendMessageW(manager.NameList(), LB_GETCURSEL, 0, 0), 1);
    // Delete removes the selected new macro, leaving one.
    ClickArea(ManagerArea::Delete);
    ASSERT_TRUE(PumpUntil([&] { return Items(manager.NameList()).size() == 1; }));
}

// The store changes at once when a macro is deleted, so however the manager closes the buttons
// of the working record and of the backup (what the main window's Cancel returns to) follow their
// macros, and both macro areas hold the store's blocks: no button plays another macro.
TEST_F(MacroManagerWin, AfterADeleteTheButtonsFollowTheirMacrosWhetherOkOrCancelCloses) {
    for (const ManagerArea closeWith : {ManagerArea::Ok, ManagerArea::Cancel}) {
        SCOPED_TRACE(closeWith == ManagerArea::Ok ? "OK" : "Cancel");
        // Each pass stores both macros afresh, so the second pass starts from the same store as
        // the first.
        StoreMacros({kTyped, kClicks});
        localisation.Load("EN");
        localisation.code = "EN";
        ConfigState config;
        config.macroStore = store.Path();
        // Button 3 plays Macro_1 and button 4 plays Macro_2, with matching labels.
        config.working[rec::kButtonFunction + 3] = kFunctionMacro;
        config.working[rec::kMacroIndex + 3] = 0;  // Macro_1, deleted below
        config.working[rec::kButtonFunction + 4] = kFunctionMacro;
        config.working[rec::kMacroIndex + 4] = 1;  // Macro_2, moves up
        config.labels[3] = "Macro:Macro_1";
        config.labels[4] = "Macro:Macro_2";
        config.working.MacroBlock(5)[0] = 0x77;  // stale bytes of an earlier area
        // The backup is set up the same way, so the loop below checks both records.
        config.CopyWorkingToBackup();
        MacroManagerServices services{config, localisation, images, clock};

        HWND managerWindow = nullptr;
        // RunMacroManager is modal and returns only when the manager closes. The script, ticking
        // inside its loop, finds the window by its title, deletes the selected Macro_1, then
        // closes it through the area under test.
        Script script({[&] {
                           managerWindow = FindWindowW(nullptr, L"Macro Manager");
                           return managerWindow != nullptr && IsWindowVisible(managerWindow);
                       },
                       [&] {
                           const PixelRect del = AreaRect(ManagerArea::Delete);
                           test::ClickAt(managerWindow, del.left + 10, del.top + 10);
                           return true;
                       },
                       [&] {
                           const PixelRect close = AreaRect(closeWith);
                           test::ClickAt(managerWindow, close.left + 10, close.top + 10);
                           return true;
                       }});
        const MacroManagerOutcome outcome = RunMacroManager(nullptr, services);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(outcome.recordChanged);
        EXPECT_TRUE(outcome.renumbering.Changes());
        EXPECT_EQ(store.ReadMacroNames(), Names{"Macro_2"});
        for (const auto& [record, labels] :
             {std::pair{&config.working, &config.labels}, {&config.backup, &config.backupLabels}}) {
            // Block 0 holds Macro_2 now: loop count 3, then the left button's press and release.
            const auto block = record->MacroBlock(0);
            EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 7),
                      (std::vector<uint8_t>{0x00, 0x03, 0x05, 0xF0, 0x85, 0xF0, 0x00}));
            // The stale block is cleared.
            EXPECT_EQ(record->MacroBlock(5)[0], 0x00);
            // Button 3, whose macro is gone, is deactivated. Button 4 follows Macro_2 down to
            // index 0 and keeps its label.
            EXPECT_EQ((*record)[rec::kButtonFunction + 3], kFunctionDeactivated);
            EXPECT_EQ((*labels)[3], "Deactivated");
            EXPECT_EQ((*record)[rec::kButtonFunction + 4], kFunctionMacro);
            EXPECT_EQ((*record)[rec::kMacroIndex + 4], 0);
            EXPECT_EQ((*labels)[4], "Macro:Macro_2");
        }
    }
}

// The tray's Exit ends the main window's run while the manager is open over it: the manager ends
// too, without OK, and the keyboard hook of a running recording goes with it.
class OwnerDialog : public Dialog {
  public:
    OwnerDialog() : Dialog(IDD_MACRO_ASSIGN) {}
    std::function<void()> onOpen;

  protected:
    // Posting WM_APP opens the manager from the owner's running modal loop, after initialisation,
    // not from inside WM_INITDIALOG.
    bool OnInitDialog() override {
        PostMessageW(Handle(), WM_APP, 0, 0);
        return true;
    }
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP && onOpen) {
            onOpen();
            return 0;
        }
        return Dialog::HandleMessage(message, wParam, lParam);
    }
};

TEST_F(MacroManagerWin, TheManagerEndsWithItsOwnerAndReleasesTheKeyboard) {
    StoreMacros({kTyped});
    localisation.Load("EN");
    localisation.code = "EN";
    ConfigState config;
    config.macroStore = store.Path();
    const ConfigRecord before = config.working;
    MacroManagerServices services{config, localisation, images, clock};

    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "owner destroyed" : "owner's run ended");
        OwnerDialog owner;
        bool managerResult = true;
        bool hookWhileOpen = false;
        HWND managerWindow = nullptr;
        Script script({[&] {
                           managerWindow = FindWindowW(nullptr, L"Macro Manager");
                           return managerWindow != nullptr && IsWindowVisible(managerWindow);
                       },
                       [&] {
                           // The record button is taken as the child whose control id is 0.
                           // Clicking it starts the recording the next step waits for.
                           HWND button = nullptr;
                           for (HWND child = GetWindow(managerWindow, GW_CHILD); child != nullptr;
                                child = GetWindow(child, GW_HWNDNEXT)) {
                               if (GetDlgCtrlID(child) == 0) {
                                   button = child;
                               }
                           }
                           test::ClickAt(button, 60, 12);
                           return true;
                       },
                       [&] {
                           hookWhileOpen = CMacroRecordHook::Active() != nullptr;
                           if (!hookWhileOpen) {
                               return false;
                           }
                           // The owner ends in one of two ways: destroyed outright, or its modal
                           // run ended with IDCANCEL.
                           if (destroy) {
                               DestroyWindow(owner.Handle());
                           } else {
                               PostMessageW(owner.Handle(), WM_COMMAND, IDCANCEL, 0);
                           }
                           return true;
                       }});
        owner.onOpen = [&] {
            managerResult = RunMacroManager(owner.Handle(), services).recordChanged;
        };
        // DoModal returns once the owner ends. By then the manager's run must have ended too,
        // reporting no change, with the hook removed and its window gone.
        owner.DoModal(nullptr);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(hookWhileOpen);
        EXPECT_FALSE(managerResult);
        EXPECT_EQ(CMacroRecordHook::Active(), nullptr);
        EXPECT_FALSE(IsWindow(managerWindow));
        EXPECT_EQ(config.working, before);
    }
}

// Without its background the manager says so, makes no controls, and its OK changes nothing;
// its areas still close it.
TEST_F(MacroManagerWin, WithoutItsBackgroundOkChangesNothing) {
    StoreMacros({kTyped});
    localisation.Load("EN");
    localisation.code = "EN";
    const std::filesystem::path background =
        ExecutableFolder() / L"Skins" / L"MacroManagement" / L"MacroManagement.png";
    // The background is moved aside. The Restore guard moves it back when the test body exits,
    // including through a failed ASSERT, which returns from the body.
    const std::filesystem::path hidden = background.string() + ".hidden";
    std::filesystem::rename(background, hidden);
    struct Restore {
        const std::filesystem::path& from;
        const std::filesystem::path& to;
        ~Restore() { std::filesystem::rename(from, to); }
    } restore{hidden, background};

    ConfigState config;
    config.macroStore = store.Path();
    // A marker byte, so any write to the record would show in the comparison below.
    config.working.MacroBlock(0)[0] = 0x42;
    const ConfigRecord before = config.working;
    MacroManagerServices services{config, localisation, images, clock};
    std::string told;
    SIZE size{};
    // The error box shows before the window. Then the window, with the same client size but no
    // name list, is closed through its OK area.
    Script script({[&] {
                       told = CloseMessageBox();
                       return !told.empty();
                   },
                   [&] {
                       HWND manager = FindWindowW(nullptr, L"Macro Manager");
                       if (manager == nullptr || !IsWindowVisible(manager)) {
                           return false;
                       }
                       size = ClientSize(manager);
                       EXPECT_EQ(GetDlgItem(manager, 151), nullptr);
                       const PixelRect ok = AreaRect(ManagerArea::Ok);
                       test::ClickAt(manager, ok.left + 10, ok.top + 10);
                       return true;
                   }});
    EXPECT_FALSE(RunMacroManager(nullptr, services).recordChanged);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(told, "error");
    EXPECT_EQ(size.cx, 495);
    EXPECT_EQ(size.cy, 437);
    EXPECT_EQ(config.working, before);
    EXPECT_EQ(store.ReadMacro("Macro_1").lines, kTyped.lines);
}

// Pictures for the eye, in English and German: a recorded macro, a delay being edited, the key
// list's menu, and a macro too long for its slot.
TEST_F(MacroManagerWin, ScreenshotsOfTheManager) {
    StoreMacros({kTyped, LongMacro(), kClicks});
    // Copied by value, so the c_str handed to Open stays valid for the whole pass.
    for (const std::string language : {"EN", "DE"}) {
        SCOPED_TRACE(language);
        const std::string suffix = language == "EN" ? "-en" : "-de";
        CMacroProgramDialog& manager = Open(language.c_str());
        // The pointer over the bare background: left over OK by an earlier test, it would light
        // OK in some pictures and not in others, and they are references.
        POINT bare{5, 300};
        ClientToScreen(manager.Handle(), &bare);
        SetCursorPos(bare.x, bare.y);
        test::SendMouse(manager.Handle(), WM_MOUSEMOVE, 5, 300);
        Pump(50);
        test::SaveScreenshot(manager.Handle(), "macro-manager-recorded" + suffix);

        ASSERT_TRUE(CLBEditorWnd::Start(manager.KeyList(), 1, ListEditMode::Delay));
        Pump(100);
        test::SaveScreenshot(manager.Handle(), "macro-manager-editor" + suffix);
        CLBEditorWnd::Of(manager.KeyList())->End(EditorEnd::Cancel);
        Pump(50);

        ClickItem(manager.KeyList(), 3);
        ASSERT_TRUE(PumpUntil([&] { return manager.Model().KeySelection() == 3; }));
        bool shown = false;
        {
            Script script({[&] {
                               ClickItem(manager.KeyList(), 3, true);
                               return true;
                           },
                           [&] {
                               HWND menu = FindWindowW(L"#32768", nullptr);
                               if (menu == nullptr || !IsWindowVisible(menu)) {
                                   return false;
                               }
                               test::SaveScreenshot(manager.Handle(),
                                                    "macro-manager-menu" + suffix);
                               shown = true;
                               // Closes the menu without choosing an item, so the macro is left
                               // unchanged.
                               EndMenu();
                               return true;
                           }});
            ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }));
        }
        EXPECT_TRUE(shown);

        // The long macro is at index 1. Its 150 bytes overflow the meter, so the whole bar turns
        // to the warning colour.
        ClickItem(manager.NameList(), 1);
        ASSERT_TRUE(PumpUntil([&] { return manager.Model().Current() == 1; }));
        Pump(100);
        test::SaveScreenshot(manager.Handle(), "macro-manager-meter-warning" + suffix);
        // The whole bar in the warning colour.
        EXPECT_EQ(ClientPixel(Layout::kMeterTrack.right - 2, Layout::kMeterTrack.top + 2),
                  RGB(0xF0, 0xA2, 0x2E));
        // Destroyed before the next language's Open builds a new manager.
        dialog->Destroy();
        dialog.reset();
    }
}

}  // namespace
}  // namespace ventrio
