/*
 * A child window that draws a scroll bar from a skin bitmap and responds to the mouse like one.
 * SetSkinBitmap takes the part size from the bitmap's width and the cell height from its height,
 * then sets the bar's thickness. Layout, hit testing and drag positions come from the shared
 * geometry functions, which are given the bar's length, that part size and the ScrollState set
 * through SBM_SETSCROLLINFO. A press on the thumb starts a drag that reports positions while the
 * pointer moves and the final position on release. A press elsewhere sends one request at once,
 * then repeats it through a delay timer followed by a repeat timer.
 */
#include "skin/win/skin_scroll_bar.h"

#include "platform/win/handles.h"
#include "skin/win/skin_image.h"

namespace ventrio {
namespace {

constexpr wchar_t kScrollBarClass[] = L"VentrioSkinScrollBar";
constexpr int kColumns = 9;
constexpr int kRows = 3;
constexpr UINT kRepeatDelay = 500;
constexpr UINT kRepeatInterval = 100;

enum Row { kNormal = 0, kHover = 1, kPressed = 2 };

// Source columns of the skin: vertical parts first, the horizontal ones four further on.
int Column(ScrollPart part, bool vertical) {
    // The track is the default, so PageUp, PageDown and None all map to column 3; a horizontal
    // thumb, for example, gives 2 + 4 = 6.
    int column = 3;  // track
    switch (part) {
        case ScrollPart::LineUp:
            column = 0;
            break;
        case ScrollPart::LineDown:
            column = 1;
            break;
        case ScrollPart::Thumb:
            column = 2;
            break;
        case ScrollPart::PageUp:
        case ScrollPart::PageDown:
        case ScrollPart::None:
            break;
    }
    return vertical ? column : column + 4;
}

}  // namespace

bool CSkinScrollBar::Create(HWND parent, const RECT& rect, UINT id, DWORD style) {
    SetPaintSurface({.traceName = "CSkinScrollBar"});
    return RegisterWindowClass(kScrollBarClass) &&
           CreateOfClass(kScrollBarClass, L"", WS_CHILD | style, 0, rect, parent, id);
}

bool CSkinScrollBar::IsVertical() const {
    return (GetWindowLongPtrW(Handle(), GWL_STYLE) & SBS_VERT) != 0;
}

void CSkinScrollBar::SetSkinBitmap(HBITMAP skin) {
    m_skin = skin;
    const SIZE size = BitmapSize(skin);
    // A 144 by 48 skin gives parts 16 pixels square and cells 16 pixels high.
    m_partSize = size.cx / kColumns;
    m_cellHeight = size.cy / kRows;
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    // The window rectangle is converted to parent coordinates so the bar keeps its length;
    // SWP_NOMOVE leaves its place alone, and only the thickness changes, to the part size.
    MapWindowPoints(nullptr, GetParent(Handle()), reinterpret_cast<POINT*>(&rect), 2);
    const int width = IsVertical() ? m_partSize : rect.right - rect.left;
    const int height = IsVertical() ? rect.bottom - rect.top : m_partSize;
    SetWindowPos(Handle(), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Repaint();
}

int CSkinScrollBar::Length() const {
    const SIZE size = ClientSize(Handle());
    return IsVertical() ? size.cy : size.cx;
}

ScrollPart CSkinScrollBar::HitTest(int at) const {
    return HitTestScrollBar(Length(), m_partSize, m_state, at);
}

// Only the fields named in fMask change; the position after the update is returned as the answer
// to SBM_SETSCROLLINFO.
LRESULT CSkinScrollBar::SetInfo(const SCROLLINFO& info, bool redraw) {
    if ((info.fMask & SIF_RANGE) != 0) {
        m_state.minimum = info.nMin;
        m_state.maximum = info.nMax;
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        m_state.page = static_cast<int>(info.nPage);
    }
    if ((info.fMask & SIF_POS) != 0) {
        m_state.position = info.nPos;
    }
    if (redraw) {
        Repaint();
    }
    return m_state.position;
}

void CSkinScrollBar::GetInfo(SCROLLINFO& info) const {
    if ((info.fMask & SIF_RANGE) != 0) {
        info.nMin = m_state.minimum;
        info.nMax = m_state.maximum;
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        info.nPage = static_cast<UINT>(m_state.page);
    }
    if ((info.fMask & SIF_POS) != 0) {
        info.nPos = m_state.position;
    }
    // Once a drag has ended, FinishPress has set this to -1.
    if ((info.fMask & SIF_TRACKPOS) != 0) {
        info.nTrackPos = m_state.trackPosition;
    }
}

MessageResult CSkinScrollBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case SBM_SETSCROLLINFO:
            // A null SCROLLINFO pointer is answered with 0 and changes nothing.
            if (lParam == 0) {
                return 0;
            }
            return SetInfo(*reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
        case SBM_GETSCROLLINFO:
            if (lParam == 0) {
                return FALSE;
            }
            GetInfo(*reinterpret_cast<SCROLLINFO*>(lParam));
            return TRUE;
        // Double-clicks are swallowed here instead of going to the base handler.
        case WM_LBUTTONDBLCLK:
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

void CSkinScrollBar::SendScrollCode(int code, int position) {
    const UINT message = IsVertical() ? WM_VSCROLL : WM_HSCROLL;
    // Only the low 16 bits of the position fit in the high word of wParam; the bar's handle in
    // lParam lets the parent tell this bar apart from other scroll bars.
    SendMessageW(GetParent(Handle()), message,
                 MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(Handle()));
}

void CSkinScrollBar::SendScroll(ScrollPart part, int position) {
    // The part's value is sent unchanged as the scroll code.
    SendScrollCode(static_cast<int>(part), position);
}

void CSkinScrollBar::Repaint() {
    if (Handle() != nullptr) {
        // Before Create there is no window to invalidate; FALSE leaves the background unerased.
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

bool CSkinScrollBar::OnLButtonDown(UINT, POINT point) {
    // Capture is taken first, so moves outside the bar and the release still arrive here.
    SetCapture(Handle());
    const int at = Along(point);
    m_lastPointer = at;
    const ScrollPart part = HitTest(at);
    if (part == ScrollPart::Thumb) {
        m_dragPoint = at;
        m_dragging = true;
        // The drag starts from the current position, which is also shown as the track position
        // until the pointer moves.
        m_state.trackPosition = m_dragStart = m_state.position;
        Repaint();
    } else if (part != ScrollPart::None) {
        m_pressed = part;
        m_outside = false;
        m_repeating = false;
        // The first step is sent at once; repeats begin only after the 500 ms delay timer fires.
        SendScroll(part);
        m_timers->Start(Handle(), kDelayTimer, kRepeatDelay);
        Repaint();
    }
    return true;
}

void CSkinScrollBar::StopRepeating() {
    m_timers->Stop(Handle(), kRepeatTimer);
    m_timers->Stop(Handle(), kDelayTimer);
    m_repeating = false;
}

bool CSkinScrollBar::OnTimer(UINT_PTR id) {
    // The delay timer fires only once: it is replaced by the 100 ms repeat timer, and control then
    // falls through to take a step straight away.
    if (id == kDelayTimer) {
        m_timers->Stop(Handle(), kDelayTimer);
        m_timers->Start(Handle(), kRepeatTimer, kRepeatInterval);
        m_repeating = true;
    } else if (id != kRepeatTimer) {
        // Other timers are left to the base handler.
        return false;
    }
    // Each step is decided from the part being held, whether the pointer had left it, the part now
    // under the last pointer position, and the scroll state.
    switch (AutoRepeatStep(m_pressed, m_outside, HitTest(m_lastPointer), m_state)) {
        case RepeatStep::Send:
            SendScroll(m_pressed);
            break;
        case RepeatStep::Stop:
            StopRepeating();
            break;
        case RepeatStep::Nothing:
            break;
    }
    return true;
}

bool CSkinScrollBar::OnMouseMove(UINT, POINT point) {
    // TrackMouseEvent arms a single leave notification; OnMouseLeave clears the flag so that the
    // next move arms it again.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = Handle();
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    const int at = Along(point);
    m_lastPointer = at;
    if (m_dragging) {
        // The new position comes from the position at the start of the drag and the pointer's
        // offset from where the thumb was grabbed; a move that leaves the position unchanged sends
        // nothing.
        const int position =
            DraggedPosition(Length(), m_partSize, m_state, m_dragStart, at - m_dragPoint);
        if (position != m_state.trackPosition) {
            m_state.trackPosition = position;
            Repaint();
            SendScroll(ScrollPart::Thumb, position);
        }
    } else if (m_pressed != ScrollPart::None) {
        // While a part is held, moving off it only switches its look between pressed and normal;
        // whether repeats continue is decided in OnTimer.
        const bool outside = HitTest(at) != m_pressed;
        if (outside != m_outside) {
            m_outside = outside;
            Repaint();
        }
    } else {
        // With nothing held, a move only updates the hover look.
        const ScrollPart part = HitTest(at);
        if (part != m_hover) {
            m_hover = part;
            Repaint();
        }
    }
    return true;
}

bool CSkinScrollBar::OnMouseLeave() {
    m_trackingLeave = false;
    // Hover is kept while a press or drag controls the look, because drawing ignores hover in
    // those cases.
    if (!m_dragging && m_pressed == ScrollPart::None && m_hover != ScrollPart::None) {
        m_hover = ScrollPart::None;
        Repaint();
    }
    return true;
}

void CSkinScrollBar::FinishPress() {
    if (m_dragging) {
        m_dragging = false;
        const int track = m_state.trackPosition;
        // The track position is cleared and the drag flag is already off before the final position
        // is sent, so the parent's handling of SB_THUMBPOSITION sees no drag in progress.
        m_state.trackPosition = -1;
        SendScrollCode(SB_THUMBPOSITION, track);
        Repaint();
    } else if (m_pressed != ScrollPart::None) {
        StopRepeating();
        m_pressed = ScrollPart::None;
        m_outside = false;
        Repaint();
    }
}

bool CSkinScrollBar::OnLButtonUp(UINT, POINT point) {
    m_lastPointer = Along(point);
    // The press ends before the capture is released; ReleaseCapture then triggers
    // OnCaptureChanged, which finds nothing left to finish.
    FinishPress();
    ReleaseCapture();
    return true;
}

bool CSkinScrollBar::OnCaptureChanged(HWND newCapture) {
    // Losing the capture in mid-press (another window took it) ends the press as a release
    // would, so no timer keeps scrolling and no drag is left hanging.
    if (newCapture != Handle()) {
        FinishPress();
    }
    return true;
}

void CSkinScrollBar::Paint(HDC dc, const RECT&) {
    // Nothing is drawn until a skin with a part size of at least one pixel is set.
    if (m_skin == nullptr || m_partSize <= 0) {
        return;
    }
    ScopedMemoryDc skin(CreateCompatibleDC(dc));
    if (skin) {
        SelectGuard select(skin.Get(), m_skin);
        DrawBar(dc, skin.Get());
    }
}

void CSkinScrollBar::DrawBar(HDC dc, HDC skin) {
    const bool vertical = IsVertical();
    const int w = m_partSize;
    // Every span comes from LayoutScrollBar, given the bar's current length, the part size and the
    // scroll state.
    const ScrollBarLayout layout = LayoutScrollBar(Length(), w, m_state);

    // A rectangle at `begin` along the bar, `length` long and the bar's thickness across.
    const auto place = [&](int begin, int length) {
        return vertical ? RECT{0, begin, w, begin + length} : RECT{begin, 0, begin + length, w};
    };
    const auto copy = [&](const RECT& to, int sourceX, int sourceY, int sourceW, int sourceH) {
        const int width = to.right - to.left;
        const int height = to.bottom - to.top;
        // Empty or inverted rectangles draw nothing.
        if (width <= 0 || height <= 0) {
            return;
        }
        // Stretching is used only when the span's size differs from the source size, for instance
        // an arrow span shorter than the part size.
        if (width == sourceW && height == sourceH) {
            BitBlt(dc, to.left, to.top, width, height, skin, sourceX, sourceY, SRCCOPY);
        } else {
            StretchBlt(dc, to.left, to.top, width, height, skin, sourceX, sourceY, sourceW, sourceH,
                       SRCCOPY);
        }
    };

    // Arrows: the normal look from the square, a state from the whole cell.
    for (ScrollPart arrow : {ScrollPart::LineUp, ScrollPart::LineDown}) {
        const ScrollSpan span = layout.Part(arrow);
        int row = kNormal;
        if (m_pressed == arrow && !m_outside) {
            row = kPressed;
        } else if (m_pressed == ScrollPart::None && !m_dragging && m_hover == arrow) {
            row = kHover;
        }
        const int x = Column(arrow, vertical) * w;
        // The normal look uses only the top w by w square of the column, while hover and pressed
        // copy the whole cell of their row; with w 16 and cells 16 high, a pressed arrow is taken
        // from y 32.
        if (row == kNormal) {
            copy(place(span.begin, span.Length()), x, 0, w, w);
        } else {
            copy(place(span.begin, span.Length()), x, row * m_cellHeight, w, m_cellHeight);
        }
    }

    // The track before and after the thumb, tiled from its square.
    const int trackX = Column(ScrollPart::PageUp, vertical) * w;
    for (ScrollPart part : {ScrollPart::PageUp, ScrollPart::PageDown}) {
        const ScrollSpan span = layout.Part(part);
        for (const SliceCopy& tile : TileCopies(span.Length(), 0, w)) {
            const RECT to = place(span.begin + tile.destination, tile.length);
            BitBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, skin,
                   trackX + (vertical ? 0 : tile.source), vertical ? tile.source : 0, SRCCOPY);
        }
    }

    // The thumb in three slices from the square of its row.
    const ScrollSpan thumb = layout.Part(ScrollPart::Thumb);
    int thumbRow = kNormal;
    // A drag shows the pressed row; hover counts only while no part is held.
    if (m_dragging) {
        thumbRow = kPressed;
    } else if (m_pressed == ScrollPart::None && m_hover == ScrollPart::Thumb) {
        thumbRow = kHover;
    }
    const int thumbX = Column(ScrollPart::Thumb, vertical) * w;
    const int thumbY = thumbRow * m_cellHeight;
    // Each slice's source offset is added along the bar's direction, inside the thumb's column and
    // row.
    for (const SliceCopy& slice : ThreeSliceCopies(thumb.Length(), w)) {
        const RECT to = place(thumb.begin + slice.destination, slice.length);
        BitBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, skin,
               thumbX + (vertical ? 0 : slice.source), thumbY + (vertical ? slice.source : 0),
               SRCCOPY);
    }
}

}  // namespace ventrio
