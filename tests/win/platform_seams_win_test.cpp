// The Windows implementations of the platform seams, and the window framework's lifetime rules.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/win/ansi_codec_win.h"
#include "platform/win/shell_win.h"
#include "skin/win/bitmap_btn.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

TEST(PlatformSeamsWin, TheShellReportsTheMachinesArchitectureNotTheProcesss) {
    Win32Shell shell;
    // Both builds run under a 64-bit Wine; the 32-bit one still sees the x64 machine.
    EXPECT_EQ(shell.NativeArchitecture(), kArchitectureX64);
    EXPECT_FALSE(shell.Launch(L"C:\\no such folder\\FwUpdate.exe"));
}

TEST(PlatformSeamsWin, TheSystemCodePageDecodesAndRefusesWhatItCannotHold) {
    // tools/wine-env.sh pins the prefix's locale, whatever the caller's is.
    ASSERT_EQ(GetACP(), 1252u);
    const SystemAnsiCodec codec;
    EXPECT_EQ(codec.Decode("Zur\xFC"
                           "ck \x80"),
              "Zurück €");
    EXPECT_EQ(codec.Encode("Zurück €"), std::optional<std::string>("Zur\xFC"
                                                                   "ck \x80"));
    EXPECT_EQ(codec.Encode("左键"), std::nullopt);
    EXPECT_EQ(codec.Encode("\xC4\x80"), std::nullopt);  // Ā has only a look-alike
}

TEST(WindowFrameworkWin, AnObjectAndItsWindowEndTogetherWhicheverGoesFirst) {
    test::HostWindow host;
    HWND first = nullptr;
    {
        CBitmapBtn button;
        ASSERT_TRUE(button.Create(host.Handle(), RECT{0, 0, 20, 20}, {}, 1));
        first = button.Handle();
        EXPECT_EQ(Window::FromHandle(first), &button);
    }
    EXPECT_FALSE(IsWindow(first));

    CBitmapBtn button;
    ASSERT_TRUE(button.Create(host.Handle(), RECT{0, 0, 20, 20}, {}, 2));
    HWND second = button.Handle();
    DestroyWindow(second);
    EXPECT_EQ(button.Handle(), nullptr);
    EXPECT_EQ(Window::FromHandle(second), nullptr);
    // The object can make a new window afterwards.
    ASSERT_TRUE(button.Create(host.Handle(), RECT{0, 0, 20, 20}, {}, 3));
    EXPECT_EQ(GetDlgCtrlID(button.Handle()), 3);
}

// What each subclass procedure saw, newest first as the chain calls them: its tag and the
// message.
std::vector<std::pair<int, UINT>> g_subclassCalls;

LRESULT CALLBACK TaggingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR tag) {
    if (message == WM_USER + 1 || message == WM_USER + 2) {
        g_subclassCalls.emplace_back(static_cast<int>(tag), message);
        if (message == WM_USER + 1 && tag == 2) {
            // A message sent from inside a subclass runs the whole chain again, and the outer
            // one then goes on where it was.
            SendMessageW(window, WM_USER + 2, 0, 0);
        }
    }
    return CallNextSubclass(window, message, wParam, lParam) + (message == WM_USER + 1 ? 10 : 0);
}

LRESULT CALLBACK RemovingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR tag) {
    if (message == WM_USER + 1) {
        g_subclassCalls.emplace_back(static_cast<int>(tag), message);
        RemoveSubclass(window, &RemovingSubclass);  // in the middle of its own message
    }
    return CallNextSubclass(window, message, wParam, lParam);
}

TEST(WindowFrameworkWin, SubclassesRunNewestFirstDownToTheWindowsOwnProcedure) {
    test::HostWindow host;
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 50, 20, host.Handle(), nullptr,
                                nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    const LONG_PTR own = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    g_subclassCalls.clear();
    ASSERT_TRUE(InstallSubclass(edit, &TaggingSubclass, 1));
    ASSERT_TRUE(InstallSubclass(edit, &RemovingSubclass, 3));
    EXPECT_EQ(SubclassData(edit, &TaggingSubclass), 1u);
    EXPECT_EQ(SubclassData(edit, &RemovingSubclass), 3u);

    // The first message: the removing subclass, then the tagging one; the edit answers 0.
    EXPECT_EQ(SendMessageW(edit, WM_USER + 1, 0, 0), 10);
    EXPECT_EQ(SubclassData(edit, &RemovingSubclass), std::nullopt);
    // Installing a procedure again only changes its data.
    ASSERT_TRUE(InstallSubclass(edit, &TaggingSubclass, 2));
    EXPECT_EQ(SendMessageW(edit, WM_USER + 1, 0, 0), 10);
    const std::vector<std::pair<int, UINT>> expected = {
        {3, WM_USER + 1}, {1, WM_USER + 1}, {2, WM_USER + 1}, {2, WM_USER + 2}};
    EXPECT_EQ(g_subclassCalls, expected);

    // With the last subclass gone the window has its own procedure back.
    RemoveSubclass(edit, &TaggingSubclass);
    EXPECT_EQ(SubclassData(edit, &TaggingSubclass), std::nullopt);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), own);
    DestroyWindow(edit);
}

}  // namespace
}  // namespace ventrio
