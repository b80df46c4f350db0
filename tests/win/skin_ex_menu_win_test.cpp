// The owner-drawn menu and the frame painter on a real popup menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win/handles.h"
#include "skin/win/ex_menu.h"
#include "skin/win/font.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

// What the timer saw while the menu was open.
struct MenuProbe {
    int ticks = 0;
    HWND menuWindow = nullptr;
    bool painterWhileShown = false;
    COLORREF itemPixel = CLR_INVALID;
    COLORREF framePixel = CLR_INVALID;
    COLORREF selectedPixel = CLR_INVALID;
    std::filesystem::path screenshot;
};
MenuProbe g_probe;

HWND FindMenuWindow() {
    HWND window = FindWindowW(L"#32768", nullptr);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

void CALLBACK ProbeMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    ++g_probe.ticks;
    HWND menu = FindMenuWindow();
    if (menu != nullptr && g_probe.menuWindow == nullptr) {
        g_probe.menuWindow = menu;
        g_probe.painterWhileShown = MenuWindowHasFramePainter(menu);
        RECT rect{};
        GetWindowRect(menu, &rect);
        g_probe.itemPixel = test::ScreenPixel(rect.left + 60, rect.top + 30);  // second item
        g_probe.framePixel = test::ScreenPixel(rect.left, rect.top + 30);
        // Select the first item, as the arrow key would.
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        return;
    }
    if (menu != nullptr && g_probe.screenshot.empty()) {
        RECT rect{};
        GetWindowRect(menu, &rect);
        g_probe.selectedPixel = test::ScreenPixel(rect.left + 60, rect.top + 10);
        g_probe.screenshot = test::SaveScreenshot(menu, "menu");
        EndMenu();
    }
    if (g_probe.ticks > 40) {
        EndMenu();
        KillTimer(nullptr, timer);
    }
}

TEST(SkinExMenuWin, OwnerDrawnItemsInTheSkinColoursInsideThePaintedFrame) {
    const MenuFramePainter frames;
    ASSERT_TRUE(frames.Installed());
    test::HostWindow host;
    CExMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    for (int i = 0; i < 3; ++i) {
        sub.AppendItem(2050 + i, "Media " + std::to_string(i + 1));
    }
    sub.SetItemWidth(100);
    CExMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    const char* labels[] = {"Click", "Menu", "Scroll ", "Forward", "Back"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(menu.AppendItem(2001 + i, labels[i]));
    }
    ASSERT_TRUE(menu.AppendItem(kMenuSeparator, ""));
    ASSERT_TRUE(menu.AppendItem(0, "Multimedia Commands +", sub.Handle()));
    menu.SetItemWidth(120);

    g_probe = MenuProbe();
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, &ProbeMenu);
    const BOOL chosen = TrackPopupMenu(menu.Handle(), TPM_RETURNCMD | TPM_LEFTALIGN, 100, 100, 0,
                                       host.Handle(), nullptr);
    KillTimer(nullptr, timer);
    test::PumpMessages(50);

    EXPECT_EQ(chosen, 0);
    ASSERT_NE(g_probe.menuWindow, nullptr) << "no menu window appeared";
    EXPECT_TRUE(g_probe.painterWhileShown);
    // Hiding the menu takes the painter off its window again.
    EXPECT_FALSE(MenuWindowHasFramePainter(g_probe.menuWindow));
    // Five items of 20 pixels, a separator of 5, the sub-menu item of 20.
    EXPECT_EQ(menu.TotalHeight(), 125);
    EXPECT_EQ(g_probe.itemPixel, menu.Style().normalBackground);
    EXPECT_EQ(g_probe.framePixel, RGB(0x8F, 0x20, 0x20));  // the frame's outer line
    EXPECT_EQ(g_probe.selectedPixel, menu.Style().selectedBackground);
    EXPECT_FALSE(g_probe.screenshot.empty());
}

// Whether the menu shown next carries the frame painter: the timer looks, then closes it.
std::optional<bool> g_framed;

void CALLBACK LookAtFrame(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND menu = FindMenuWindow(); menu != nullptr && !g_framed) {
        g_framed = MenuWindowHasFramePainter(menu);
        EndMenu();
    }
}

std::optional<bool> ShownMenuFramed(HWND owner) {
    CExMenu menu;
    EXPECT_TRUE(menu.CreatePopupMenu());
    menu.AppendItem(2001, "Click");
    g_framed.reset();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &LookAtFrame);
    TrackPopupMenu(menu.Handle(), TPM_RETURNCMD | TPM_LEFTALIGN, 100, 100, 0, owner, nullptr);
    KillTimer(nullptr, timer);
    test::PumpMessages(50);
    return g_framed;
}

// The painters of a thread share one hook, which goes with the last of them: a thread without a
// painter shows the system's menus, and leaves no hook behind.
TEST(SkinExMenuWin, TheFrameHookGoesWithTheThreadsLastPainter) {
    test::HostWindow host;
    {
        const MenuFramePainter outer;
        {
            const MenuFramePainter inner;
            ASSERT_TRUE(inner.Installed());
        }
        EXPECT_EQ(ShownMenuFramed(host.Handle()), true) << "the hook went with the first painter";
    }
    EXPECT_EQ(ShownMenuFramed(host.Handle()), false) << "the hook outlived its painters";
}

// A menu is as wide as its longest text needs: the help menu's web address was cut at the fixed
// width. Texts that fit keep the fixed width, so menus whose texts fit look as they did.
TEST(SkinExMenuWin, ALongItemWidensTheMenuAndShortOnesKeepTheFixedWidth) {
    test::HostWindow host;
    const ScopedFont font = CreateSkinFont({.face = "Arial"});
    CExMenu menu(font.Get());
    ASSERT_TRUE(menu.CreatePopupMenu());
    const std::string address = "https://www.example.com/support/downloads";
    ASSERT_TRUE(menu.AppendItem(1001, address));
    ASSERT_TRUE(menu.AppendItem(1002, "Update"));
    menu.SetItemWidth(120);
    const auto width = [&](UINT id) {
        MEASUREITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.itemID = id;
        menu.MeasureItem(item);
        return static_cast<int>(item.itemWidth);
    };
    WindowDc screen(nullptr);
    SelectGuard select(screen.Get(), font.Get());
    const std::wstring wide(address.begin(), address.end());
    SIZE extent{};
    GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    ASSERT_GT(extent.cx, 120) << "the address fits the fixed width: the test shows nothing";
    EXPECT_GE(width(1001), extent.cx + 2);
    EXPECT_EQ(width(1002), 120);
}

}  // namespace
}  // namespace ventrio
