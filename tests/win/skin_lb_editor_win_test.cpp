// The in-place list editor over a real list box, inside a dialog whose key filter swallows Enter,
// Space, Escape and F1 and whose loop asks IsDialogMessage, driven by real keys and clicks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win/private_messages.h"
#include "platform/win/wide_text.h"
#include "resources/resource_ids.h"
#include "skin/win/font.h"
#include "skin/win/lb_editor_wnd.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

// A skinned page in miniature: a list and a second control, the common key filter, and a record
// of every end the editor announced.
class EditorPage : public Dialog {
  public:
    // Hands the item texts to the page, which adds them to the list only in OnInitDialog, once the
    // list window exists.
    explicit EditorPage(std::vector<std::wstring> items)
        : Dialog(IDD_MACRO_MANAGER), m_items(std::move(items)) {}
    // Destroying the window in the body, before the members go, means the list and its editor are
    // gone before m_font, which the list still draws with, is released.
    ~EditorPage() override { Destroy(); }

    HWND list = nullptr;
    HWND other = nullptr;
    // Each (wParam, lParam) of a WM_LEBEDIT_END sent to the list, in order. Enter and Tab give {1,
    // 1} and Escape gives {1, 0}, so the tests read lParam as accepted or not.
    std::vector<std::pair<WPARAM, LPARAM>> ends;

    // The end message is recorded and consumed here, so it is never dispatched. Every other
    // message goes through the page's common key filter, which is the filter the editor has to get
    // past.
    bool PreTranslateMessage(MSG& message) override {
        if (message.message == WM_LEBEDIT_END && message.hwnd == list) {
            ends.emplace_back(message.wParam, message.lParam);
            return true;
        }
        return IsSwallowedDialogKey(message);
    }

    // Reads item index into a 256-character buffer and narrows it, so tests compare plain strings.
    std::string Item(int index) const {
        wchar_t text[256]{};
        SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        return Narrow(text);
    }
    // The editor is a child of the list with a fixed id, so this is null whenever no edit is open.
    HWND Editor() const { return GetDlgItem(list, CLBEditorWnd::kEditorId); }

    // The dialog's own loop in small: our windows first, then the dialog keys.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeout = 2000) {
        const ULONGLONG end = GetTickCount64() + timeout;
        while (!done()) {
            if (GetTickCount64() >= end) {
                return false;
            }
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                // Each message reaches the page's PreTranslateMessage and the editor's filter
                // before IsDialogMessage. Otherwise the dialog would turn Enter, Tab and Escape
                // into its own navigation.
                if (PreTranslateThroughParents(message) || IsDialogMessageW(Handle(), &message)) {
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            // Sleeps up to 10 ms or until input arrives, so the loop does not spin while waiting
            // for done().
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return true;
    }
    void Pump(DWORD milliseconds) {
        const ULONGLONG end = GetTickCount64() + milliseconds;
        // The extra 100 ms keeps the timeout from firing before the deadline check does, so this
        // always pumps the full time.
        PumpUntil([&] { return GetTickCount64() >= end; }, milliseconds + 100);
    }

  protected:
    bool OnInitDialog() override {
        SetWindowPos(Handle(), HWND_TOP, 100, 100, 300, 260, SWP_SHOWWINDOW);
        m_font = CreateSkinFont({.face = "Arial", .height = 12});
        // Ids 1006 and 149 give the list and the second edit control ids that GetDlgItem-style
        // lookups can find.
        list = CreateWindowExW(0, L"LISTBOX", nullptr,
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 20, 20, 110, 200,
                               Handle(), reinterpret_cast<HMENU>(1006), ProgramInstance(), nullptr);
        other =
            CreateWindowExW(0, L"EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 160, 20, 100,
                            20, Handle(), reinterpret_cast<HMENU>(149), ProgramInstance(), nullptr);
        // The font is set before the items are added, and the editor laid over an item has to
        // match its rectangle.
        SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
        for (const std::wstring& item : m_items) {
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        return true;
    }

  private:
    std::vector<std::wstring> m_items;
    ScopedFont m_font;
};

std::string EditText(HWND edit) {
    wchar_t text[256]{};
    GetWindowTextW(edit, text, 256);
    return Narrow(text);
}

// A page that is not in the foreground would not get the tapped keys the tests send.
void ShowPage(EditorPage& page) {
    ASSERT_TRUE(page.Create(nullptr));
    SetForegroundWindow(page.Handle());
    // Lets the page show and activate before a test starts an editor.
    page.Pump(50);
}

TEST(ListEditorWin, ATypedDelayIsHeldToItsRangeAndAcceptedWithEnter) {
    EditorPage page({L"A   Dn", L"120 ms", L"A   Up"});
    ShowPage(page);

    // Delay mode on "120 ms": the editor opens with the item's text, takes the focus and the mouse
    // capture.
    ASSERT_TRUE(CLBEditorWnd::Start(page.list, 1, ListEditMode::Delay));
    HWND edit = page.Editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(CLBEditorWnd::Of(page.list), Window::FromHandle(edit));
    EXPECT_EQ(EditText(edit), "120 ms");
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetCapture(), edit);
    // Laid over the item, one pixel larger on every side.
    RECT item{};
    SendMessageW(page.list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    RECT editRect{};
    GetWindowRect(edit, &editRect);
    MapWindowPoints(nullptr, page.list, reinterpret_cast<POINT*>(&editRect), 2);
    EXPECT_EQ(editRect.left, item.left - 1);
    EXPECT_EQ(editRect.top, item.top - 1);
    EXPECT_EQ(editRect.bottom, item.bottom + 1);

    // A letter does not go in; the digits replace the selected text.
    test::TapKey('X');
    // 'X' is refused, and 70000 is above the range, so Enter stores the clamped 65535 ms.
    for (const WORD digit : {'7', '0', '0', '0', '0'}) {
        test::TapKey(digit);
    }
    // Waiting for the text first means Enter is tapped only after all five digits arrived.
    ASSERT_TRUE(page.PumpUntil([&] { return EditText(edit) == "70000"; })) << EditText(edit);
    test::TapKey(VK_RETURN);
    ASSERT_TRUE(page.PumpUntil([&] { return !page.ends.empty(); }));
    // The end is announced before the editor is fully gone, so the checks of focus and capture
    // wait a little longer.
    page.Pump(50);

    EXPECT_EQ(page.Item(1), "65535 ms");
    EXPECT_EQ(SendMessageW(page.list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(page.list, LB_GETCURSEL, 0, 0), 1);
    ASSERT_EQ(page.ends.size(), 1u);
    EXPECT_EQ(page.ends[0], (std::pair<WPARAM, LPARAM>{1, 1}));
    EXPECT_EQ(page.Editor(), nullptr);
    EXPECT_EQ(CLBEditorWnd::Of(page.list), nullptr);
    EXPECT_EQ(GetFocus(), page.list);
    EXPECT_NE(GetCapture(), edit);
    EXPECT_TRUE(IsWindow(page.Handle())) << "Enter closed the page";
}

// Space and Escape are among the keys the page filter swallows, so this shows the editor sees them
// first.
TEST(ListEditorWin, SpaceTypesEscapeCancelsAndTabAcceptsDespiteThePagesKeyFilter) {
    EditorPage page({L"Macro_1", L"Macro_2"});
    ShowPage(page);

    ASSERT_TRUE(CLBEditorWnd::Start(page.list, 0, ListEditMode::Name));
    test::TypeText(L"My");
    test::TapKey(VK_SPACE);
    test::TypeText(L"keys");
    ASSERT_TRUE(page.PumpUntil([&] { return EditText(page.Editor()) == "My keys"; }))
        << EditText(page.Editor());
    test::TapKey(VK_ESCAPE);
    ASSERT_TRUE(page.PumpUntil([&] { return page.ends.size() == 1; }));
    EXPECT_EQ(page.ends[0], (std::pair<WPARAM, LPARAM>{1, 0}));  // announced, cancelled or not
    EXPECT_EQ(page.Item(0), "Macro_1");
    EXPECT_EQ(page.Editor(), nullptr);

    ASSERT_TRUE(CLBEditorWnd::Start(page.list, 1, ListEditMode::Name));
    test::TypeText(L"Fire");
    // Tab accepts the text but returns the focus to the list instead of moving to the next
    // control.
    test::TapKey(VK_TAB);
    ASSERT_TRUE(page.PumpUntil([&] { return page.ends.size() == 2; }));
    page.Pump(50);
    EXPECT_EQ(page.ends[1], (std::pair<WPARAM, LPARAM>{1, 1}));
    EXPECT_EQ(page.Item(1), "Fire");
    EXPECT_EQ(GetFocus(), page.list) << "Tab moved on to the next control";
    EXPECT_TRUE(IsWindow(page.Handle()));
}

TEST(ListEditorWin, AClickInsideMovesTheCaretAClickOutsideOrTheFocusLeavingAccepts) {
    EditorPage page({L"Macro_1", L"Macro_2", L"Macro_3"});
    ShowPage(page);

    ASSERT_TRUE(CLBEditorWnd::Start(page.list, 0, ListEditMode::Name));
    HWND edit = page.Editor();
    test::TypeText(L"Jump");
    ASSERT_TRUE(page.PumpUntil([&] { return EditText(edit) == "Jump"; }));
    // A click two pixels in, on the editor's own text, must keep the edit open and put the caret
    // at 0.
    test::ClickAt(edit, 2, 5);
    page.Pump(100);
    EXPECT_TRUE(page.ends.empty());
    ASSERT_EQ(page.Editor(), edit);
    EXPECT_EQ(GetCapture(), edit) << "the editor did not take the mouse back";
    DWORD caret = 0;
    // EM_GETSEL writes the selection start into caret, which is 0 only if the click moved the
    // caret there.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    EXPECT_EQ(caret, 0u) << "the click inside did not move the caret to the start";

    // A click on another item ends the edit with the typed text; the click goes no further.
    RECT second{};
    SendMessageW(page.list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    test::ClickAt(page.list, second.left + 10, second.top + 4);
    ASSERT_TRUE(page.PumpUntil([&] { return page.ends.size() == 1; }));
    page.Pump(50);
    EXPECT_EQ(page.Item(0), "Jump");
    // The selection staying on item 0 shows the click on item 1 ended the edit without reaching
    // the list.
    EXPECT_EQ(SendMessageW(page.list, LB_GETCURSEL, 0, 0), 0);

    // The focus going to another control accepts too.
    ASSERT_TRUE(CLBEditorWnd::Start(page.list, 2, ListEditMode::Name));
    test::TypeText(L"Run");
    ASSERT_TRUE(page.PumpUntil([&] { return EditText(page.Editor()) == "Run"; }));
    // Moving the focus by code, with no key or click, must end the edit the same way and leave the
    // focus where it was sent.
    SetFocus(page.other);
    ASSERT_TRUE(page.PumpUntil([&] { return page.ends.size() == 2; }));
    EXPECT_EQ(page.Item(2), "Run");
    EXPECT_EQ(GetFocus(), page.other);
}

TEST(ListEditorWin, NoEditorOverAMissingItemAndNoneLeftWhenThePageGoesWhileEditing) {
    EditorPage page({L"Macro_1", L"Macro_2"});
    ShowPage(page);
    // Index 2 equals the count of two items, so it is past the end and no editor may open, as for
    // -1 and a null list.
    EXPECT_FALSE(CLBEditorWnd::Start(page.list, 2, ListEditMode::Name));
    EXPECT_FALSE(CLBEditorWnd::Start(page.list, -1, ListEditMode::Delay));
    EXPECT_FALSE(CLBEditorWnd::Start(nullptr, 0, ListEditMode::Name));
    EXPECT_EQ(page.Editor(), nullptr);

    ASSERT_TRUE(CLBEditorWnd::Start(page.list, 1, ListEditMode::Name));
    // Only one editor per list: the second Start fails while the first is open.
    EXPECT_FALSE(CLBEditorWnd::Start(page.list, 0, ListEditMode::Name)) << "a second editor";
    HWND edit = page.Editor();
    page.Destroy();  // the editor goes with its list and deletes itself
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_NE(GetCapture(), edit);
    page.Pump(50);
    // An editor torn down with its page announces no end, so no WM_LEBEDIT_END is recorded.
    EXPECT_TRUE(page.ends.empty());
}

}  // namespace
}  // namespace ventrio
