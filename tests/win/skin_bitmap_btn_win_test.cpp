// The bitmap button as a window: which image it shows, how it toggles and what its parent hears.
#include <gtest/gtest.h>

#include "platform/trace.h"
#include "skin/win/bitmap_btn.h"
#include "skin/win/skin_image.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using test::HostWindow;
using test::PumpMessages;
using test::SendMouse;

// The field names give the look each image plays in these tests. Each ScopedBitmap holds its
// handle until the struct goes out of scope.
struct ButtonImages {
    ScopedBitmap normal = MakeBaseBitmap("\\skins\\button-mouse-normal.png");
    ScopedBitmap hover = MakeBaseBitmap("\\skins\\button-mouse-over.png");
    ScopedBitmap pressed = MakeBaseBitmap("\\skins\\button-mouse-leave.png");
    ScopedBitmap disabled = MakeBaseBitmap("\\skins\\button-save-leave.png");
};

// Selects the bitmap into a memory DC compatible with the screen, and only for the duration of
// this one GetPixel.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    WindowDc screen(nullptr);
    ScopedMemoryDc dc(CreateCompatibleDC(screen.Get()));
    SelectGuard select(dc.Get(), bitmap);
    return GetPixel(dc.Get(), x, y);
}

// A point where two looks differ, so the screen tells which one is shown.
POINT DifferingPixel(HBITMAP a, HBITMAP b, SIZE size) {
    // Scans in reading order and returns the first differing point. If the images match over the
    // whole size it returns (-1, -1), which callers assert against.
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (BitmapPixel(a, x, y) != BitmapPixel(b, x, y)) {
                return POINT{x, y};
            }
        }
    }
    return POINT{-1, -1};
}

// Forces an immediate repaint and pumps messages before sampling, so the screen shows the button's
// current state. The point starts in button client coordinates and is converted to screen
// coordinates.
COLORREF ShownPixel(HWND button, POINT at) {
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(20);
    ClientToScreen(button, &at);
    return test::ScreenPixel(at.x, at.y);
}

TEST(SkinBitmapBtnWin, AToggleFlipsOnEveryReleaseShowsPressedWhileCheckedAndTellsItsParent) {
    HostWindow host;
    ButtonImages images;
    CBitmapBtn tab;
    // This is a toggle with control id 7, sized 62 by 29 to match the image area passed to
    // SetImages.
    ASSERT_TRUE(tab.Create(host.Handle(), RECT{20, 20, 82, 49}, {.toggle = true}, 7));
    tab.SetImages(0, 0, 62, 29, images.normal.Get(), images.hover.Get(), images.pressed.Get(),
                  images.disabled.Get());
    const POINT probe = DifferingPixel(images.normal.Get(), images.pressed.Get(), SIZE{62, 29});
    ASSERT_GE(probe.x, 0) << "the normal and pressed images are the same";
    const COLORREF normal = BitmapPixel(images.normal.Get(), probe.x, probe.y);
    const COLORREF pressed = BitmapPixel(images.pressed.Get(), probe.x, probe.y);
    EXPECT_EQ(ShownPixel(tab.Handle(), probe), normal);

    TraceCapture trace;
    // Odd clicks check and even clicks uncheck. Each click adds exactly one BN_CLICKED WM_COMMAND,
    // carrying id 7 and the button handle, and one WM_LBUTTONUP seen by the host.
    for (int click = 1; click <= 3; ++click) {
        SendMouse(tab.Handle(), WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
        SendMouse(tab.Handle(), WM_LBUTTONUP, 10, 10);
        PumpMessages(20);
        const bool checked = click % 2 == 1;
        EXPECT_EQ(tab.IsChecked(), checked) << "click " << click;
        EXPECT_EQ(ShownPixel(tab.Handle(), probe), checked ? pressed : normal) << "click " << click;
        const auto commands = host.Messages(WM_COMMAND);
        ASSERT_EQ(commands.size(), static_cast<size_t>(click));
        EXPECT_EQ(LOWORD(commands.back().wParam), 7);
        EXPECT_EQ(HIWORD(commands.back().wParam), BN_CLICKED);
        EXPECT_EQ(commands.back().lParam, reinterpret_cast<LPARAM>(tab.Handle()));
        EXPECT_EQ(host.Messages(WM_LBUTTONUP).size(), static_cast<size_t>(click));
        EXPECT_NE(GetCapture(), tab.Handle()) << "a toggle keeps the capture after a click";
    }
    // Both DrawItem lines must appear back to back in this order somewhere in the captured trace.
    EXPECT_NE(trace.Text().find("CBitmapBtn::DrawItem Onpaint:memdc!=Null\n"
                                "CBitmapBtn::DrawItem Onpaint:tempdc!=Null\n"),
              std::string::npos)
        << trace.Text();
}

TEST(SkinBitmapBtnWin, HoverStartsAtTheHoverStartAndEndsWhenThePointerLeaves) {
    HostWindow host;
    ButtonImages images;
    CBitmapBtn button;
    // With hoverStart 30, moves at x below 30 do not count as hover.
    ASSERT_TRUE(button.Create(host.Handle(), RECT{20, 20, 82, 49}, {.hoverStart = 30}));
    button.SetImages(0, 0, 62, 29, images.normal.Get(), images.hover.Get(), images.pressed.Get(),
                     images.disabled.Get());
    const POINT probe = DifferingPixel(images.normal.Get(), images.hover.Get(), SIZE{62, 29});
    ASSERT_GE(probe.x, 0);
    const COLORREF normal = BitmapPixel(images.normal.Get(), probe.x, probe.y);
    const COLORREF hover = BitmapPixel(images.hover.Get(), probe.x, probe.y);

    SendMouse(button.Handle(), WM_MOUSEMOVE, 10, 10);  // left of the hover start
    EXPECT_FALSE(button.IsHover());
    EXPECT_NE(GetCapture(), button.Handle());
    EXPECT_EQ(ShownPixel(button.Handle(), probe), normal);

    // At x 40, past the hover start, the button hovers and takes the mouse capture. The capture
    // lets it see the later move that takes the pointer outside.
    SendMouse(button.Handle(), WM_MOUSEMOVE, 40, 10);
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(GetCapture(), button.Handle());
    EXPECT_EQ(ShownPixel(button.Handle(), probe), hover);

    // Every move reaches the parent in screen coordinates.
    PumpMessages(20);
    const auto moves = host.Messages(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    // The expected point is the client point (40, 10) converted by ClientToScreen. It is compared
    // with the low and high words of the forwarded lParam.
    POINT screen{40, 10};
    ClientToScreen(button.Handle(), &screen);
    EXPECT_EQ(LOWORD(moves.back().lParam), screen.x);
    EXPECT_EQ(HIWORD(moves.back().lParam), screen.y);

    // At x 200 the pointer is beyond the 62-wide button, so hover ends and capture is released.
    SendMouse(button.Handle(), WM_MOUSEMOVE, 200, 10);  // over the host now
    EXPECT_FALSE(button.IsHover());
    EXPECT_NE(GetCapture(), button.Handle());
    EXPECT_EQ(ShownPixel(button.Handle(), probe), normal);
}

// Each look shows its own image, and a caption is drawn over it in the look's text colour.
TEST(SkinBitmapBtnWin, EveryLookShowsItsImageUnderItsCaption) {
    // Five 62-wide buttons placed 80 pixels apart from x 10 fit inside the 420-wide host.
    HostWindow host(SIZE{420, 120});
    ButtonImages images;
    const char* captions[] = {"Normal", "Hover", "Checked", "Disabled", ""};
    CBitmapBtn buttons[5];
    for (int i = 0; i < 5; ++i) {
        const int left = 10 + 80 * i;
        const BitmapButtonStyle style{.faceName = "Arial",
                                      .fontHeight = 13,
                                      .align = CaptionAlign::Centre,
                                      .normalTextColour = RGB(255, 0, 0),
                                      .toggle = i == 2};
        ASSERT_TRUE(buttons[i].Create(host.Handle(), RECT{left, 40, left + 62, 69}, style));
        buttons[i].SetImages(0, 0, 62, 29, images.normal.Get(), images.hover.Get(),
                             images.pressed.Get(), images.disabled.Get());
        buttons[i].SetCaption(captions[i]);
    }
    buttons[2].SetChecked(true);
    EnableWindow(buttons[3].Handle(), FALSE);
    SendMouse(buttons[1].Handle(), WM_MOUSEMOVE, 30, 10);
    ASSERT_TRUE(buttons[1].IsHover());

    // A corner pixel is never under a centred caption: it tells the image apart.
    const POINT corner{1, 1};
    // The checked toggle shows the pressed image, and the captionless fifth button shows the
    // normal one.
    const HBITMAP expected[] = {images.normal.Get(), images.hover.Get(), images.pressed.Get(),
                                images.disabled.Get(), images.normal.Get()};
    // All four images must differ at (1, 1); otherwise the per-button corner check could not tell
    // the looks apart.
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            ASSERT_NE(BitmapPixel(expected[a], 1, 1), BitmapPixel(expected[b], 1, 1))
                << "looks " << a << " and " << b << " share their corner";
        }
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ShownPixel(buttons[i].Handle(), corner), BitmapPixel(expected[i], 1, 1))
            << captions[i];
    }
    // The caption's pixels differ from the bare image; the captionless button is the bare image.
    const auto captionPixels = [&](const CBitmapBtn& button, HBITMAP image) {
        RedrawWindow(button.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(20);
        int differing = 0;
        int red = 0;
        // Samples the 52-by-14 band in the middle of the button, where a centred 13-pixel caption
        // falls. It counts pixels unlike the bare image, and strongly red ones (R above 200, G and
        // B below 80) near RGB(255, 0, 0).
        for (int y = 8; y < 22; ++y) {
            for (int x = 5; x < 57; ++x) {
                POINT at{x, y};
                ClientToScreen(button.Handle(), &at);
                const COLORREF shown = test::ScreenPixel(at.x, at.y);
                differing += shown != BitmapPixel(image, x, y);
                red += GetRValue(shown) > 200 && GetGValue(shown) < 80 && GetBValue(shown) < 80;
            }
        }
        return std::pair{differing, red};
    };
    const auto [normalDiffering, normalRed] = captionPixels(buttons[0], images.normal.Get());
    EXPECT_GT(normalDiffering, 20) << "no caption drawn";
    EXPECT_GT(normalRed, 5) << "the caption is not in the normal text colour";
    // An empty caption draws nothing, so every sampled pixel equals the bare normal image.
    EXPECT_EQ(captionPixels(buttons[4], images.normal.Get()).first, 0);
    test::SaveScreenshot(host.Handle(), "bitmap-buttons");
}

}  // namespace
}  // namespace ventrio
