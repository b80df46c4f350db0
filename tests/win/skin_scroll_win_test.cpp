// A window wrapped in the skinned scroll frame: the skinned bar's requests reach the window, and
// the bar follows the window's scroll state.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/trace.h"
#include "resources/resource_ids.h"
#include "skin/win/skin_image.h"
#include "skin/win/skin_scroll_wnd.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using test::PumpMessages;
using test::SendMouse;

// A panel that scrolls 1000 pixels of stripes a page at a time, like the settings container.
class ScrollingPanel : public Window {
  public:
    static constexpr int kContent = 1000;
    static constexpr int kLine = 60;

    struct Request {
        int code;
        int position;
        LPARAM bar;
    };

    explicit ScrollingPanel(HWND parent) {
        SetPaintSurface({});
        RegisterWindowClass(L"VentrioTestScrollingPanel");
        CreateOfClass(L"VentrioTestScrollingPanel", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0,
                      RECT{20, 20, 280, 320}, parent, 42);
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = kContent - 1;
        info.nPage = 300;
        SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    }
    ~ScrollingPanel() override { Destroy(); }

    int Position() const { return GetScrollPos(Handle(), SB_VERT); }
    std::vector<Request> requests;

  protected:
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_VSCROLL) {
            requests.push_back({LOWORD(wParam), HIWORD(wParam), lParam});
            Scroll(LOWORD(wParam), HIWORD(wParam));
            return 0;
        }
        return Window::HandleMessage(message, wParam, lParam);
    }
    void Paint(HDC dc, const RECT& client) override {
        const int offset = Position();
        for (int y = -(offset % 40); y < client.bottom; y += 20) {
            const bool dark = ((y + offset) / 20) % 2 == 0;
            RECT stripe{0, y, client.right, y + 20};
            ScopedBrush brush(CreateSolidBrush(dark ? RGB(30, 30, 36) : RGB(60, 24, 24)));
            FillRect(dc, &stripe, brush.Get());
        }
    }

  private:
    void Scroll(int code, int position) {
        int target = Position();
        switch (code) {
            case SB_LINEUP:
                target -= kLine;
                break;
            case SB_LINEDOWN:
                target += kLine;
                break;
            case SB_PAGEUP:
                target -= 300;
                break;
            case SB_PAGEDOWN:
                target += 300;
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                target = position;
                break;
            default:
                return;
        }
        SetScrollPos(Handle(), SB_VERT, target, TRUE);
        InvalidateRect(Handle(), nullptr, FALSE);
    }
};

// Remembers which timers run and for how long; the test delivers their ticks itself.
class RecordingTimers final : public WindowTimers {
  public:
    void Start(HWND, UINT_PTR id, UINT milliseconds) override { running[id] = milliseconds; }
    void Stop(HWND, UINT_PTR id) override { running.erase(id); }
    std::map<UINT_PTR, UINT> running;
};

COLORREF SkinPixel(HBITMAP skin, int x, int y) {
    WindowDc screen(nullptr);
    ScopedMemoryDc dc(CreateCompatibleDC(screen.Get()));
    SelectGuard select(dc.Get(), skin);
    return GetPixel(dc.Get(), x, y);
}

void Tick(HWND bar, UINT_PTR id) {
    SendMessageW(bar, WM_TIMER, id, 0);
}

std::vector<int> Codes(const ScrollingPanel& panel) {
    std::vector<int> codes;
    for (const auto& request : panel.requests) {
        codes.push_back(request.code);
    }
    return codes;
}

TEST(SkinScrollWin, TheSkinnedBarsRequestsReachTheWrappedWindow) {
    test::HostWindow host(SIZE{320, 360});
    ScopedBitmap skin(static_cast<HBITMAP>(
        LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(IDB_SCROLL_SKIN), IMAGE_BITMAP, 0, 0, 0)));
    ASSERT_TRUE(skin);
    ASSERT_EQ(BitmapSize(skin.Get()).cx, 117);
    ScrollingPanel panel(host.Handle());
    CSkinScrollWnd frame;
    ASSERT_TRUE(frame.AttachSkinScroll(panel.Handle(), skin.Get()));
    RecordingTimers timers;
    frame.VerticalBar().SetTimers(timers);
    PumpMessages(100);

    // The panel sits in the limiter, which hides its own bar; the skinned bar stands beside it.
    ASSERT_EQ(GetParent(panel.Handle()), frame.LimiterWindow());
    HWND bar = frame.VerticalBar().Handle();
    ASSERT_TRUE(IsWindowVisible(bar));
    EXPECT_FALSE(IsWindowVisible(frame.HorizontalBar().Handle()));
    RECT barRect{};
    GetClientRect(bar, &barRect);
    EXPECT_EQ(barRect.right, 13);
    EXPECT_EQ(barRect.bottom, 300);
    RECT limiter{};
    GetClientRect(frame.LimiterWindow(), &limiter);
    RECT panelClient{};
    GetClientRect(panel.Handle(), &panelClient);
    EXPECT_EQ(limiter.right, 260 - 13);
    EXPECT_EQ(panelClient.right, limiter.right) << "the panel's own bar is not outside the limiter";
    EXPECT_EQ(frame.VerticalBar().State().maximum, 999);
    EXPECT_EQ(frame.VerticalBar().State().page, 300);

    // The down arrow asks once at once, then, after a delay of half a second, every tenth of a
    // second until it is released.
    const int length = barRect.bottom;
    SendMouse(bar, WM_LBUTTONDOWN, 6, length - 5, MK_LBUTTON);
    ASSERT_EQ(Codes(panel), std::vector<int>{SB_LINEDOWN});
    EXPECT_EQ(panel.requests[0].bar, 0) << "the panel must see its own bar's request";
    EXPECT_EQ(panel.Position(), 60);
    EXPECT_EQ(frame.VerticalBar().State().position, 60);
    EXPECT_EQ(timers.running, (std::map<UINT_PTR, UINT>{{CSkinScrollBar::kDelayTimer, 500}}));
    Tick(bar, CSkinScrollBar::kDelayTimer);
    EXPECT_EQ(timers.running, (std::map<UINT_PTR, UINT>{{CSkinScrollBar::kRepeatTimer, 100}}));
    Tick(bar, CSkinScrollBar::kRepeatTimer);
    Tick(bar, CSkinScrollBar::kRepeatTimer);
    EXPECT_EQ(Codes(panel), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
    EXPECT_EQ(panel.Position(), 240);
    SendMouse(bar, WM_LBUTTONUP, 6, length - 5);
    EXPECT_TRUE(timers.running.empty()) << "the bar kept its timers after the release";
    Tick(bar, CSkinScrollBar::kRepeatTimer);  // a tick already on its way changes nothing
    EXPECT_EQ(panel.requests.size(), 4u);

    // Dragging the thumb tracks and ends with one position request at the end of the range.
    panel.requests.clear();
    const ScrollBarLayout layout = LayoutScrollBar(length, 13, frame.VerticalBar().State());
    const int thumb = layout.arrow + layout.thumbOffset + layout.thumbLength / 2;
    SendMouse(bar, WM_LBUTTONDOWN, 6, thumb, MK_LBUTTON);
    SendMouse(bar, WM_MOUSEMOVE, 6, thumb + 40, MK_LBUTTON);
    SendMouse(bar, WM_MOUSEMOVE, 6, thumb + 2000, MK_LBUTTON);
    ASSERT_GE(panel.requests.size(), 2u);
    for (const auto& request : panel.requests) {
        EXPECT_EQ(request.code, SB_THUMBTRACK);
    }
    EXPECT_EQ(panel.requests.back().position, 999 - 300 + 1);
    SendMouse(bar, WM_LBUTTONUP, 6, thumb + 2000);
    ASSERT_EQ(panel.requests.back().code, SB_THUMBPOSITION);
    EXPECT_EQ(panel.requests.back().position, 700);
    EXPECT_EQ(frame.VerticalBar().State().trackPosition, -1);
    EXPECT_EQ(frame.VerticalBar().State().position, panel.Position());

    // Pointing at the thumb shows its hover look: the skin's second row of the thumb column.
    const ScrollBarLayout end = LayoutScrollBar(length, 13, frame.VerticalBar().State());
    const int thumbMiddle = end.arrow + end.thumbOffset + end.thumbLength / 2;
    const auto thumbPixel = [&] {
        RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Read from the window's own surface: under Wine the screen shows it only once the
        // surface is flushed, which a busy machine may not have done yet.
        WindowDc dc(bar);
        return GetPixel(dc.Get(), 6, thumbMiddle);
    };
    // The bar asks the system to tell it when the pointer leaves, and the system judges that by
    // the real pointer, wherever an earlier test left it: away from the bar first, for the idle
    // look, then on the thumb, or a pointer left elsewhere ends the hover at once.
    SetCursorPos(0, 0);
    test::PumpMessages(150);
    const COLORREF idle = thumbPixel();
    POINT onThumb{6, thumbMiddle};
    ClientToScreen(bar, &onThumb);
    SetCursorPos(onThumb.x, onThumb.y);
    SendMouse(bar, WM_MOUSEMOVE, 6, thumbMiddle);
    const COLORREF hovered = thumbPixel();
    EXPECT_NE(hovered, idle) << "the thumb shows no hover look";
    // The thumb column is the third of the skin's grid of 13 x 16 cells; hover is its second row.
    bool fromHoverCell = false;
    for (int y = 16; y < 32 && !fromHoverCell; ++y) {
        fromHoverCell = SkinPixel(skin.Get(), 2 * 13 + 6, y) == hovered;
    }
    EXPECT_TRUE(fromHoverCell) << "the hovered thumb is not drawn from the skin's hover cell";

    // The bar follows a change the panel makes by itself.
    SetScrollPos(panel.Handle(), SB_VERT, 120, TRUE);
    EXPECT_TRUE(test::PumpUntil([&] { return frame.VerticalBar().State().position == 120; }));
    TraceCapture trace;
    test::SaveScreenshot(host.Handle(), "scroll-bar");  // its repaint writes the trace
    EXPECT_NE(trace.Text().find("CSkinScrollBar Onpaint:memdc!=Null\n"), std::string::npos);
}

}  // namespace
}  // namespace ventrio
