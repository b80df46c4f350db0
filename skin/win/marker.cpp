/*
 * Implements a skinned slider child window: it keeps the value, range and geometry, paints a track
 * bitmap with a fill bitmap cut to the value's share, and follows a left-button drag under mouse
 * capture. Mouse positions are mapped into the owner's coordinates and turned into values by the
 * marker geometry helpers, with a repaint at each move; only the release posts WM_MARKER_POS with
 * the value and the id to the owner. CreateMarker must run first, since it sets the owner and the
 * rectangle the other methods use.
 */
#include "skin/win/marker.h"

#include "platform/win/private_messages.h"
#include "skin/win/skin_image.h"

namespace ventrio {
namespace {

constexpr wchar_t kMarkerClass[] = L"VentrioMarker";

}  // namespace

bool CDMarker::CreateMarker(const RECT& rect, HWND owner, UINT id, const MarkerRange& range) {
    m_owner = owner;
    m_id = id;
    // Kept in the owner's coordinates because ValueAt maps each point into the owner before asking
    // the geometry.
    m_rect = MarkerRect{rect.left, rect.top, rect.right, rect.bottom};
    m_range = range;
    m_value = 0;
    m_dragging = false;
    SetPaintSurface({});
    // No double-click style: a quick second press must start a drag like the first.
    return RegisterWindowClass(kMarkerClass, 0) &&
           CreateOfClass(kMarkerClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, rect, owner, id);
}

void CDMarker::SetImages(int left, int top, int right, int bottom, HBITMAP track, HBITMAP fill) {
    if (track != nullptr) {
        m_track = CopyBitmapRect(track, left, top, right, bottom);
    }
    if (fill != nullptr) {
        m_fill = CopyBitmapRect(fill, left, top, right, bottom);
    }
    Repaint();
}

void CDMarker::SetPos(int value) {
    m_value = MarkerSetValue(m_range, value);
    if (Handle() != nullptr) {
        InvalidateRect(Handle(), nullptr, FALSE);
        UpdateWindow(Handle());
    }
}

int CDMarker::ValueAt(POINT client) const {
    POINT point = client;
    MapWindowPoints(Handle(), m_owner, &point, 1);
    return MarkerValueAt(m_orientation, m_rect, m_range, point.x, point.y);
}

void CDMarker::Repaint() {
    if (Handle() != nullptr) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

void CDMarker::Paint(HDC dc, const RECT&) {
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    ScopedMemoryDc source(CreateCompatibleDC(dc));
    if (!source) {
        return;
    }
    {
        // The track is copied whole first, then the fill is laid over its start.
        SelectGuard track(source.Get(), m_track.Get());
        BitBlt(dc, 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);
    }
    if (m_fill) {
        SelectGuard fill(source.Get(), m_fill.Get());
        if (m_orientation == MarkerOrientation::Horizontal) {
            const int fillWidth = MarkerFill(width, m_value, m_range);
            BitBlt(dc, 0, 0, fillWidth, height, source.Get(), 0, 0, SRCCOPY);
        } else {
            const int fillHeight = MarkerFill(height, m_value, m_range);
            // The vertical fill sits at the bottom: with a height of 100 and a fill of 30, rows 70
            // to 99 get the top 30 rows of the fill bitmap.
            BitBlt(dc, 0, height - fillHeight, width, fillHeight, source.Get(), 0, 0, SRCCOPY);
        }
    }
}

bool CDMarker::OnLButtonDown(UINT, POINT) {
    if (IsWindowEnabled(Handle())) {
        SetCapture(Handle());
        m_dragging = true;
    }
    return false;
}

bool CDMarker::OnMouseMove(UINT, POINT point) {
    if (m_dragging) {
        m_value = ValueAt(point);
        Repaint();
    }
    return false;
}

bool CDMarker::OnLButtonUp(UINT, POINT point) {
    m_dragging = false;
    m_value = ValueAt(point);
    // Posted, so the owner handles the value outside this handler.
    PostMessageW(m_owner, WM_MARKER_POS, static_cast<WPARAM>(m_value), static_cast<LPARAM>(m_id));
    Default();
    ReleaseCapture();
    Repaint();
    return true;
}

bool CDMarker::OnCaptureChanged(HWND) {
    if (m_dragging) {
        ReleaseCapture();
        Repaint();
    }
    return false;
}

bool CDMarker::OnKillFocus(HWND) {
    Default();
    m_dragging = false;
    Repaint();
    return true;
}

}  // namespace ventrio
