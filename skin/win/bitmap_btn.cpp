/*
 * Implements an owner-drawn push button that paints one of four bitmaps cut from skin images, with
 * an optional caption on top. DrawItem saves the system's item state before painting, so Paint can
 * read pressed and disabled from it. StateFlags combines that state with the toggle flag, the
 * hover flag and the parent's activation, and the shared button rules turn these into a look and a
 * text colour. Hover is tracked by taking the mouse capture while the pointer is in the hover zone
 * and releasing it once the pointer leaves. Mouse moves and releases are also passed on to the
 * parent.
 */
#include "skin/win/bitmap_btn.h"

#include "platform/trace.h"
#include "platform/win/wide_text.h"
#include "skin/win/font.h"
#include "skin/win/skin_image.h"

namespace ventrio {
namespace {

// Wrapped captions get no DT_VCENTER because that flag works only with single lines; DrawCaption
// centres them by measuring instead.
UINT CaptionFormat(const CaptionLayout& layout) {
    if (layout.wrap) {
        const UINT horizontal = layout.align == CaptionAlign::Centre ? DT_CENTER : DT_LEFT;
        return horizontal | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
    }
    switch (layout.align) {
        case CaptionAlign::Centre:
            return DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
        case CaptionAlign::Left:
            return DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
        case CaptionAlign::Right:
            return DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
        case CaptionAlign::RightUnclipped:
            break;
    }
    // Right-aligned without clipping, so the text may run past the rectangle; this format leaves
    // out DT_NOPREFIX, so an ampersand marks an underlined mnemonic.
    return DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP;
}

}  // namespace

bool CBitmapBtn::Create(HWND parent, const RECT& rect, const BitmapButtonStyle& style, UINT id) {
    // The control id travels in the HMENU argument, as Win32 expects for child windows.
    HWND button = CreateWindowExW(
        0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ProgramInstance(), nullptr);
    if (button == nullptr) {
        return false;
    }
    // When attaching fails, the new window is destroyed, so a failed Create leaves no bare button
    // behind.
    if (!Attach(button, style)) {
        DestroyWindow(button);
        return false;
    }
    return true;
}

bool CBitmapBtn::Attach(HWND button, const BitmapButtonStyle& style) {
    if (!Subclass(button)) {
        return false;
    }
    m_style = style;
    // Drops any font from an earlier attach, so DrawCaption builds it again from the new style's
    // face and height.
    m_font.Reset();
    SetPaintSurface({.traceName = "CBitmapBtn::DrawItem", .ownerDrawn = true});
    const LONG_PTR windowStyle = GetWindowLongPtrW(button, GWL_STYLE);
    // Clearing BS_TYPEMASK removes whatever button type the window had before BS_OWNERDRAW is set.
    // Dropping WS_TABSTOP means dialog tabbing skips the button.
    SetWindowLongPtrW(button, GWL_STYLE,
                      ((windowStyle & ~BS_TYPEMASK) | BS_OWNERDRAW) & ~WS_TABSTOP);
    return true;
}

void CBitmapBtn::SetImages(int left, int top, int right, int bottom, HBITMAP normal, HBITMAP hover,
                           HBITMAP pressed, HBITMAP disabled) {
    // A null source keeps that look's earlier bitmap, so a later call can replace only some looks.
    const auto cut = [&](ScopedBitmap& into, HBITMAP source) {
        if (source != nullptr) {
            into = CopyBitmapRect(source, left, top, right, bottom);
        }
    };
    // Released before the assignments below free the old bitmaps, so the image DC holds none of
    // them when they go.
    m_imageDc.Release();
    cut(m_normal, normal);
    cut(m_hoverImage, hover);
    cut(m_pressed, pressed);
    cut(m_disabled, disabled);
    // Before the window exists, only the bitmaps change. With no border, the window and client
    // sizes match, which is what OnNcPaint checks.
    if (Handle() != nullptr) {
        const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
        SetWindowLongPtrW(Handle(), GWL_STYLE, style & ~(WS_BORDER | WS_TABSTOP));
        const LONG_PTR exStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
        SetWindowLongPtrW(Handle(), GWL_EXSTYLE,
                          exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE));
        // FALSE skips erasing the background, because Paint covers the client area with the image.
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

void CBitmapBtn::SetChecked(bool checked) {
    if (m_checked != checked) {
        m_checked = checked;
        if (Handle() != nullptr) {
            InvalidateRect(Handle(), nullptr, FALSE);
        }
    }
}

void CBitmapBtn::SetCaption(const std::string& caption) {
    m_caption = caption;
    if (Handle() != nullptr) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

ButtonStateFlags CBitmapBtn::StateFlags() const {
    ButtonStateFlags state;
    state.toggleMode = m_style.toggle;
    state.checked = m_checked;
    // ODS_SELECTED is set while the button is held down; it comes from the itemState that DrawItem
    // stored.
    state.pressed = (m_itemState & ODS_SELECTED) != 0;
    state.disabled = (m_itemState & ODS_DISABLED) != 0;
    state.hover = m_hover;
    // Compared with the parent, so the look can follow whether the window holding the button is
    // active.
    state.parentActive = GetActiveWindow() == GetParent(Handle());
    state.showStatesWhileInactive = m_style.showStatesWhileInactive;
    return state;
}

HBITMAP CBitmapBtn::ImageFor(ButtonLook look) const {
    switch (look) {
        case ButtonLook::Hover:
            return m_hoverImage.Get();
        case ButtonLook::Pressed:
            return m_pressed.Get();
        case ButtonLook::Disabled:
            return m_disabled.Get();
        case ButtonLook::Normal:
            break;
    }
    // Normal is also the fallback for any look outside the switch.
    return m_normal.Get();
}

COLORREF CBitmapBtn::TextColourFor(ButtonLook look) const {
    switch (look) {
        case ButtonLook::Hover:
            return m_style.hoverTextColour;
        case ButtonLook::Pressed:
            return m_style.pressedTextColour;
        case ButtonLook::Disabled:
            return m_style.disabledTextColour;
        case ButtonLook::Normal:
            break;
    }
    return m_style.normalTextColour;
}

// The system asks the parent to draw the button; the request comes back here with the state.
bool CBitmapBtn::DrawItem(DRAWITEMSTRUCT& item) {
    // Stored first, because StateFlags reads it during this paint.
    m_itemState = item.itemState;
    PaintTo(item.hDC);
    return true;
}

// A skinned button has no frame: outside its client area there is nothing to paint, and the
// default painting would still ask the system for the window's visible region every time.
bool CBitmapBtn::OnNcPaint(HRGN) {
    RECT window{};
    RECT client{};
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    // True only when the window rectangle is exactly as large as the client area. A button that
    // still has a border gives false.
    return window.right - window.left == client.right &&
           window.bottom - window.top == client.bottom;
}

void CBitmapBtn::Paint(HDC dc, const RECT& client) {
    const ButtonStateFlags state = StateFlags();
    // The image's own context is the second one of the button's paint, and traced as such.
    const HDC image = m_imageDc.Select(dc, ImageFor(ChooseButtonImage(state)));
    if (image == nullptr) {
        Trace("CBitmapBtn::DrawItem Onpaint:tempdc==Null\n");
        return;
    }
    Trace("CBitmapBtn::DrawItem Onpaint:tempdc!=Null\n");
    // No stretching: the bitmap's top-left pixel lands on the client's top-left, copied for the
    // client's width and height.
    BitBlt(dc, 0, 0, client.right, client.bottom, image, 0, 0, SRCCOPY);
    if (!m_caption.empty()) {
        DrawCaption(dc, client, state);
    }
}

void CBitmapBtn::DrawCaption(HDC dc, const RECT& client, const ButtonStateFlags& state) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColourFor(ChooseButtonTextColour(state)));
    // Built on the first caption and kept in m_font. Weight 550, the pitch and ClearType quality
    // are the same for every button; only the face and height come from the style.
    if (!m_font) {
        m_font = CreateSkinFont({.face = m_style.faceName,
                                 .height = m_style.fontHeight,
                                 .weight = 550,
                                 .pitchAndFamily = DEFAULT_PITCH | FF_MODERN,
                                 .quality = CLEARTYPE_QUALITY});
    }
    SelectGuard selectFont(dc, m_font.Get());

    const CaptionLayout layout = LayoutCaption(m_style.align, m_style.indent, m_style.multiLine);
    RECT text = client;
    // leftInset comes from LayoutCaption, which takes the style's alignment and indent into
    // account.
    text.left += layout.leftInset;
    const std::wstring caption = Widen(m_caption);
    const UINT format = CaptionFormat(layout);
    if (layout.wrap) {
        // Several lines are centred vertically by measuring them first.
        RECT measured = text;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured,
                  format | DT_CALCRECT);
        // This is the block's height in pixels, not a count of lines. For example, a client 40
        // high and a block measuring 32 move the top down by (40 - 32) / 2 = 4. A block taller
        // than the client gives a negative offset.
        const int lines = measured.bottom - measured.top;
        text.top += ((text.bottom - text.top) - lines) / 2;
    }
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
}

void CBitmapBtn::SetHover(bool hover) {
    if (m_hover != hover) {
        m_hover = hover;
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

bool CBitmapBtn::OnMouseMove(UINT keys, POINT point) {
    // Default runs first, so the button's own class still sees every move.
    Default();
    HWND self = Handle();
    const bool leftHeld = (keys & MK_LBUTTON) != 0;
    // While the left button is down and the button is not hovering, for example when a press
    // started elsewhere and was dragged in, nothing changes and the move is not passed to the
    // parent.
    if (leftHeld && !m_hover) {
        return true;
    }
    HWND parent = GetParent(self);
    // A button with neither an owner nor a parent.
    const bool noOwner = GetWindow(self, GW_OWNER) == nullptr && parent == nullptr;
    // While the capture is held, moves arrive even from outside the button, so the position is
    // checked by hand. The same check runs when no window is active or the button has no owner.
    if (GetCapture() == self || GetActiveWindow() == nullptr || noOwner) {
        POINT screen = point;
        ClientToScreen(self, &screen);
        // WindowFromPoint catches another window covering the button; InHoverZone judges the x
        // against the style's hoverStart.
        if (WindowFromPoint(screen) != self || !InHoverZone(point.x, m_style.hoverStart)) {
            SetHover(false);
            // With the left button held, the capture is kept so the button still gets the release.
            if (!leftHeld) {
                ReleaseCapture();
            }
        }
    } else if (InHoverZone(point.x, m_style.hoverStart)) {
        // On first entering the zone, the capture is taken so the button keeps getting moves and
        // can notice the pointer leaving.
        m_hover = true;
        SetCapture(self);
        InvalidateRect(self, nullptr, FALSE);
    }
    if (parent != nullptr) {
        POINT screen = point;
        ClientToScreen(self, &screen);
        // The parent gets the move in screen coordinates, not its own client ones, each cut to 16
        // bits by MAKELPARAM.
        PostMessageW(parent, WM_MOUSEMOVE, keys,
                     MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
    return true;
}

bool CBitmapBtn::OnLButtonDown(UINT, POINT) {
    HWND self = Handle();
    HWND owner = GetWindow(self, GW_OWNER);
    if (owner == nullptr) {
        // The owner is tried first, then the parent.
        owner = GetParent(self);
    }
    // Only top-level windows can be active; the owner's one stands for it.
    HWND top = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (top != nullptr && GetActiveWindow() != top) {
        SetActiveWindow(top);
    }
    // Returns false, so the press is not consumed here.
    return false;
}

bool CBitmapBtn::OnLButtonUp(UINT, POINT) {
    HWND self = Handle();
    HWND parent = GetParent(self);
    // A toggle button skips the default release handling, so it flips its own state and sends
    // BN_CLICKED by hand.
    if (m_style.toggle) {
        m_checked = !m_checked;
        // The button took the capture when it was pressed; without its own release handling it
        // would keep it and stay pushed.
        if (GetCapture() == self) {
            ReleaseCapture();
        }
        InvalidateRect(self, nullptr, FALSE);
        if (parent != nullptr) {
            // SendMessage has the parent handle the click before the release continues, and the
            // parent already sees the flipped IsChecked.
            SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(self), BN_CLICKED),
                         reinterpret_cast<LPARAM>(self));
        }
    } else {
        Default();
    }
    if (parent != nullptr) {
        // Posted with zero coordinates, toggle or not; the parent learns only that a release
        // happened.
        PostMessageW(parent, WM_LBUTTONUP, 0, 0);
    }
    return true;
}

bool CBitmapBtn::OnKillFocus(HWND) {
    Default();
    // Losing focus always ends the hover look.
    m_hover = false;
    InvalidateRect(Handle(), nullptr, FALSE);
    return true;
}

bool CBitmapBtn::OnCaptureChanged(HWND) {
    Default();
    // Only a button still flagged as hovering reacts when the capture changes.
    if (m_hover) {
        ReleaseCapture();
        InvalidateRect(Handle(), nullptr, FALSE);
    }
    return true;
}

}  // namespace ventrio
