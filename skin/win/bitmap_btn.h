// The program's push button: an owner-drawn button with four looks cut from skin bitmaps, an
// optional caption, its own hover tracking and an optional two-state toggle.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "skin/bitmap_button_rules.h"

namespace ventrio {

// How a button shows its caption and behaves; fixed when the button is made.
struct BitmapButtonStyle {
    std::string faceName;  // empty: the system's default face
    int fontHeight = 14;
    CaptionAlign align = CaptionAlign::Left;
    int indent = 0;  // extra left margin of a left-aligned caption, from 1 up
    bool multiLine = false;
    COLORREF normalTextColour = 0xFDFDFD;
    COLORREF hoverTextColour = 0xFDFDFD;
    COLORREF disabledTextColour = 0xFDFDFD;
    COLORREF pressedTextColour = 0xFDFDFD;  // also while checked
    bool toggle = false;                    // keeps a checked state that each click flips
    int hoverStart = 0;                     // the hover look starts at this client x
    bool showStatesWhileInactive = true;    // off: the normal look while the parent is inactive
};

class CBitmapBtn : public Window {
  public:
    // Creates a visible owner-drawn button with an empty window text and attaches to it.
    bool Create(HWND parent, const RECT& rect, const BitmapButtonStyle& style = {}, UINT id = 0);
    // Attaches to an existing button: adds the owner-drawn style, drops the tab stop.
    bool Attach(HWND button, const BitmapButtonStyle& style = {});

    // Cuts (left, top)-(right, bottom) out of each source into the button's own bitmaps; a
    // missing source leaves that look as it was. Drops the border and tab-stop styles.
    void SetImages(int left, int top, int right, int bottom, HBITMAP normal, HBITMAP hover,
                   HBITMAP pressed, HBITMAP disabled);
    void SetCaption(const std::string& caption);
    const std::string& GetCaption() const { return m_caption; }
    // The toggle state; owners also set it (a tab that shows which page is selected).
    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }
    bool IsHover() const { return m_hover; }

  protected:
    void Paint(HDC dc, const RECT& client) override;
    bool DrawItem(DRAWITEMSTRUCT& item) override;
    bool OnNcPaint(HRGN region) override;
    bool OnMouseMove(UINT keys, POINT point) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    bool OnLButtonUp(UINT keys, POINT point) override;
    bool OnKillFocus(HWND newFocus) override;
    bool OnCaptureChanged(HWND newCapture) override;

  private:
    ButtonStateFlags StateFlags() const;
    HBITMAP ImageFor(ButtonLook look) const;
    COLORREF TextColourFor(ButtonLook look) const;
    void DrawCaption(HDC dc, const RECT& client, const ButtonStateFlags& state);
    void SetHover(bool hover);

    BitmapButtonStyle m_style;
    ScopedBitmap m_normal;
    ScopedBitmap m_hoverImage;
    ScopedBitmap m_pressed;
    ScopedBitmap m_disabled;
    ScopedFont m_font;       // made at the first caption drawn
    KeptBitmapDc m_imageDc;  // after the images: it gives them back before they go
    std::string m_caption;
    UINT m_itemState = 0;  // the system's state flags of the drawing under way
    bool m_checked = false;
    bool m_hover = false;
};

}  // namespace ventrio
