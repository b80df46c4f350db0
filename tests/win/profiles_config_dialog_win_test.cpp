// The profile manager page in a host window, driven by real clicks and keys: the list read from
// str.ini, renaming in place, Delete, Copy from the context menu, New, and the close button that
// writes the list, moves the files with their names and posts the close request. Screenshots of
// the page in English and Simplified Chinese, with its menu and its editor open.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/config_files.h"
#include "platform/ini_file.h"
#include "platform/win/private_messages.h"
#include "platform/win/wide_text.h"
#include "profiles/win/config_dialog.h"
#include "skin/win/ex_menu.h"
#include "skin/win/lb_editor_wnd.h"
#include "skin/win/skin_image.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using test::TempFolder;

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Config(char mark) {
    return std::string(kConfigFileSize, mark);
}

HWND VisibleMenu() {
    HWND window = FindWindowW(L"#32768", nullptr);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

// What the timer does while the context menu's own loop runs: a screenshot, then a real click on
// the item wanted.
struct MenuAction {
    HWND host = nullptr;
    std::string screenshotName;
    int item = 0;
    int ticks = 0;
    bool clicked = false;
    std::filesystem::path screenshot;
};
MenuAction g_menu;

void CALLBACK ActOnMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menu = VisibleMenu();
    if (menu != nullptr && !g_menu.clicked) {
        if (!g_menu.screenshotName.empty()) {
            g_menu.screenshot = test::SaveScreenshot(g_menu.host, g_menu.screenshotName);
        }
        RECT rect{};
        GetWindowRect(menu, &rect);
        g_menu.clicked = true;
        // Items of 20 pixels below the frame's top line.
        test::ClickAt(POINT{rect.left + 40, rect.top + 2 + g_menu.item * 20 + 10});
        KillTimer(nullptr, timer);
        return;
    }
    if (++g_menu.ticks > 60) {
        EndMenu();
        KillTimer(nullptr, timer);
    }
}

class ConfigPageTest : public ::testing::Test {
  protected:
    // The pointer goes back where it was: later tests read looks that follow it.
    void SetUp() override { GetCursorPos(&m_pointer); }
    void TearDown() override { SetCursorPos(m_pointer.x, m_pointer.y); }

    void WriteProfiles(const std::string& language) {
        WriteFile(m_folder.Path() / "str.ini",
                  "[Skins]\r\nLan=" + language +
                      "\r\n[Profile]\r\nCurProfileName=B\r\nItemCount=3\r\nItem0=A\r\nItem1=B\r\n"
                      "Item2=C\r\n");
        WriteFile(m_folder.Path() / "config.bin", Config('F'));
        for (int i = 0; i < 3; ++i) {
            WriteFile(m_folder.Path() / ProfileConfigName(i), Config(static_cast<char>('0' + i)));
            WriteFile(m_folder.Path() / ProfileLabelName(i),
                      "[Setting-EN]\r\nItem1=Label " + std::to_string(i) + "\r\n");
        }
    }

    bool OpenPage(const std::string& language) {
        m_page = std::make_unique<CConfigDialog>(ConfigPageServices{
            .images = m_images,
            .languageCode = language,
            .folder = m_folder.Path(),
            .loadedProfile = 1,
            .profilesMoved = [this](const ProfileSlotMap& places) { m_moved.push_back(places); },
        });
        if (!m_page->Open(m_host.Handle())) {
            return false;
        }
        test::PumpMessages(50);
        return true;
    }

    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        const HWND list = m_page->List();
        const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[256]{};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.push_back(Narrow(text));
        }
        return items;
    }

    // A real click on row `row` of the list.
    void ClickRow(int row) {
        test::ClickAt(m_page->List(), 60, row * ProfileManagerModel::kItemHeight + 10);
        test::PumpMessages(150);
    }
    void ClickPage(const PixelRect& button) {
        test::ClickAt(m_page->Handle(), button.left + 5, button.top + 5);
        test::PumpMessages(150);
    }
    // Opens the context menu over row `row` and clicks item `item` in it.
    void ChooseFromMenu(int row, int item, const std::string& screenshot = "") {
        ASSERT_TRUE(m_menuFrames.Installed());
        g_menu = MenuAction{m_host.Handle(), screenshot, item};
        SetTimer(nullptr, 0, 200, &ActOnMenu);
        test::ClickAt(m_page->List(), 60, row * ProfileManagerModel::kItemHeight + 10, true);
        test::PumpUntil([] { return g_menu.clicked; }, 5000);
        test::PumpMessages(200);
        ASSERT_TRUE(g_menu.clicked) << "no context menu appeared";
    }

    std::vector<test::HostWindow::Received> CloseRequests() const {
        return m_host.Messages(WM_PROFILE_COMMAND);
    }

    MenuFramePainter m_menuFrames;
    TempFolder m_folder;
    SkinImageCache m_images;
    test::HostWindow m_host{SIZE{300, 640}};
    std::unique_ptr<CConfigDialog> m_page;
    std::vector<ProfileSlotMap> m_moved;
    POINT m_pointer{};
};

TEST_F(ConfigPageTest, ShowsTheStoredListAtItsPlaceWithTheStoredCurrentProfileSelected) {
    WriteProfiles("EN");
    ASSERT_TRUE(OpenPage("EN"));
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(SendMessageW(m_page->List(), LB_GETCURSEL, 0, 0), 1);

    RECT page{};
    GetWindowRect(m_page->Handle(), &page);
    POINT origin{page.left, page.top};
    ScreenToClient(m_host.Handle(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 32);
    const SIZE size = ClientSize(m_page->Handle());
    EXPECT_EQ(size.cx, 263);
    EXPECT_EQ(size.cy, 598);

    // The skinned page's keys do not close it; the list's rows are in the list's colours.
    SetFocus(m_page->List());
    test::TapKey(VK_ESCAPE);
    test::TapKey(VK_RETURN);
    test::PumpMessages(100);
    EXPECT_TRUE(IsWindowVisible(m_page->Handle()));
    EXPECT_TRUE(CloseRequests().empty());
    RECT list{};
    GetWindowRect(m_page->List(), &list);
    EXPECT_EQ(test::ScreenPixel(list.left + 200, list.top + 10),
              ProfileManagerModel::kListBackground);
    EXPECT_EQ(test::ScreenPixel(list.left + 200, list.top + 30),
              ProfileManagerModel::kSelectedBackground);
    EXPECT_EQ(test::ScreenPixel(list.left + 200, list.top + 300),
              ProfileManagerModel::kListBackground);

    // The close button lights up under the pointer and goes back when it leaves.
    const auto closeLook = [&] {
        std::vector<COLORREF> pixels;
        const PixelRect& close = ProfileManagerModel::kCloseButton;
        for (int y = close.top; y < close.bottom; y += 2) {
            for (int x = close.left; x < close.right; x += 2) {
                pixels.push_back(test::ScreenPixel(page.left + x, page.top + y));
            }
        }
        return pixels;
    };
    SetCursorPos(page.left + 130, page.top + 300);
    test::PumpMessages(100);
    const std::vector<COLORREF> idle = closeLook();
    SetCursorPos(page.left + 247, page.top + 15);
    test::PumpMessages(150);
    EXPECT_NE(closeLook(), idle) << "no hover look";
    SetCursorPos(page.left + 130, page.top + 300);  // over the list
    EXPECT_TRUE(test::PumpUntil([&] { return closeLook() == idle; }, 3000)) << "hover stays";
}

TEST_F(ConfigPageTest, EditsTheListWithRealInputAndClosingMovesTheFilesWithTheirNames) {
    WriteProfiles("EN");
    ASSERT_TRUE(OpenPage("EN"));

    // B was the stored current profile: a click on it starts editing.
    ClickRow(1);
    ASSERT_NE(CLBEditorWnd::Of(m_page->List()), nullptr);
    test::TypeText(L"Bee");
    test::TapKey(VK_RETURN);
    test::PumpMessages(150);
    EXPECT_EQ(CLBEditorWnd::Of(m_page->List()), nullptr);
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "Bee", "C"}));

    // A first click only remembers; Delete removes it.
    ClickRow(0);
    EXPECT_EQ(CLBEditorWnd::Of(m_page->List()), nullptr);
    ClickPage(ProfileManagerModel::kDeleteButton);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Bee", "C"}));

    // Copy from the context menu, then New.
    ClickRow(1);
    ChooseFromMenu(1, 2);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Bee", "C", "Copy C"}));
    ClickPage(ProfileManagerModel::kNewButton);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Bee", "C", "Copy C", "Profile 1"}));
    EXPECT_TRUE(CloseRequests().empty());

    ClickPage(ProfileManagerModel::kCloseButton);
    const auto requests = CloseRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].wParam, 2u);
    EXPECT_EQ(requests[0].lParam, 3);  // the new profile, selected
    EXPECT_FALSE(IsWindowVisible(m_page->Handle()));

    const IniFile list(m_folder.Path() / "str.ini");
    EXPECT_EQ(list.GetString("Profile", "ItemCount"), "4");
    EXPECT_EQ(list.GetString("Profile", "Item0"), "Bee");
    EXPECT_EQ(list.GetString("Profile", "Item3"), "Profile 1");
    EXPECT_EQ(list.GetString("Profile", "CurProfileName"), "Profile 1");
    const std::filesystem::path& folder = m_folder.Path();
    EXPECT_EQ(ReadFile(folder / "config0.bin"), Config('1'));
    EXPECT_EQ(ReadFile(folder / "config1.bin"), Config('2'));
    EXPECT_EQ(ReadFile(folder / "config2.bin"), Config('2'));
    EXPECT_EQ(ReadFile(folder / "config3.bin"), Config('F'));
    EXPECT_EQ(IniFile(folder / "str0.ini").GetString("Setting-EN", "Item1"), "Label 1");
    EXPECT_EQ(IniFile(folder / "str2.ini").GetString("Setting-EN", "Item1"), "Label 2");
    ASSERT_EQ(m_moved.size(), 1u);
    EXPECT_EQ(m_moved[0], (ProfileSlotMap{std::nullopt, 0, 1}));

    // A second click does nothing more.
    ClickPage(ProfileManagerModel::kCloseButton);
    EXPECT_EQ(CloseRequests().size(), 1u);
}

// A stored list the page cannot use, left empty: closing keeps the profile the main window holds
// (and its unapplied edits) and writes nothing.
TEST_F(ConfigPageTest, ClosingOverAnUnusableListKeepsTheLoadedProfile) {
    for (const char* list : {"[Profile]\r\nItemCount=0\r\n", "[Profile]\r\nCurProfileName=A\r\n",
                             "[Profile]\r\nItemCount=7\r\nItem0=A\r\n"}) {
        SCOPED_TRACE(list);
        WriteFile(m_folder.Path() / "str.ini", list);
        m_host.Clear();
        m_moved.clear();
        ASSERT_TRUE(OpenPage("EN"));
        ClickPage(ProfileManagerModel::kCloseButton);
        const auto requests = CloseRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].wParam, 2u);
        EXPECT_EQ(requests[0].lParam, 1)
            << "the page asked for another profile than the loaded one";
        EXPECT_TRUE(m_moved.empty()) << "the page reported the loaded profile as moved or deleted";
        EXPECT_EQ(ReadFile(m_folder.Path() / "str.ini"), list);
        m_page.reset();
    }
}

TEST_F(ConfigPageTest, LoadAndSaveAskTheMainWindowForTheSelectedProfile) {
    WriteProfiles("EN");
    ASSERT_TRUE(OpenPage("EN"));
    ChooseFromMenu(0, 3);  // Load, with B selected: the right click does not select
    ChooseFromMenu(0, 4);  // Save
    const auto requests = CloseRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].wParam, 0u);
    EXPECT_EQ(requests[0].lParam, 1);
    EXPECT_EQ(requests[1].wParam, 1u);
    EXPECT_EQ(requests[1].lParam, 1);
    EXPECT_TRUE(IsWindowVisible(m_page->Handle()));
}

// The limit message is a system message box, answered here with its own OK button.
struct LimitMessage {
    bool seen = false;
    std::wstring text;
    int ticks = 0;
};
LimitMessage g_limit;

void CALLBACK AnswerLimitMessage(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowW(nullptr, L"ATTENTION!");
    if (box != nullptr && IsWindowVisible(box)) {
        wchar_t text[128]{};
        GetDlgItemTextW(box, 0xFFFF, text, 128);  // the message's static text
        g_limit = {true, text, g_limit.ticks};
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        KillTimer(nullptr, timer);
    } else if (++g_limit.ticks > 40) {
        KillTimer(nullptr, timer);
    }
}

TEST_F(ConfigPageTest, NewWithSixProfilesWarnsAndChangesNothing) {
    WriteProfiles("EN");
    ASSERT_TRUE(OpenPage("EN"));
    for (int i = 0; i < 3; ++i) {
        ClickPage(ProfileManagerModel::kNewButton);
    }
    ASSERT_EQ(Items().size(), 6u);
    g_limit = LimitMessage();
    SetTimer(nullptr, 0, 150, &AnswerLimitMessage);
    ClickPage(ProfileManagerModel::kNewButton);
    test::PumpUntil([] { return g_limit.seen; });
    EXPECT_TRUE(g_limit.seen) << "no limit message";
    EXPECT_EQ(Narrow(g_limit.text), "Up to 6 Profiles Possible.");
    EXPECT_EQ(Items().size(), 6u);
    EXPECT_TRUE(IsWindowVisible(m_page->Handle()));
}

TEST_F(ConfigPageTest, Screenshots) {
    for (const std::string language : {"EN", "CHS"}) {
        SCOPED_TRACE(language);
        WriteProfiles(language);
        m_page.reset();
        ASSERT_TRUE(OpenPage(language));
        ClickPage(ProfileManagerModel::kNewButton);
        ClickRow(2);
        ChooseFromMenu(2, 2, "profiles_page_menu_" + language);
        ClickRow(2);  // the remembered one: the editor opens
        ASSERT_NE(CLBEditorWnd::Of(m_page->List()), nullptr);
        test::SaveScreenshot(m_host.Handle(), "profiles_page_editor_" + language);
        // The page shows its picture where the list and the editor leave it.
        EXPECT_GT(
            test::ShareShowing(m_page->Handle(), MakeBaseBitmap("Skins\\/Config/Config.png").Get()),
            0.8);
        test::TapKey(VK_ESCAPE);
        test::PumpMessages(100);
        EXPECT_EQ(Items().size(), 5u);
    }
}

}  // namespace
}  // namespace ventrio
