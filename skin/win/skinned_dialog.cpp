/*
 * Builds the skinned dialog's surface: the picture loaded at construction gives the dialog its
 * size and is painted over with the model's paint steps, and the font made in SetUpSurface also
 * goes to the static controls made later. Mouse moves set the hovered button, and a repaint
 * follows only when SetHover reports a change.
 */
#include "skin/win/skinned_dialog.h"

#include "platform/win/wide_text.h"
#include "skin/win/display_painter.h"
#include "skin/win/skin_image.h"

namespace ventrio {
SkinnedAreaDialog::SkinnedAreaDialog(int templateId, SkinImageCache& images,
                                     std::string_view background)
    : Dialog(templateId), m_images(images), m_background(MakeBaseBitmap(background)) {}

bool SkinnedAreaDialog::SetUpSurface(const char* failureCaption, const FontSpec& font) {
    m_font = CreateSkinFont(font);
    // The surface is set before the picture is checked, so the font is in place even when setup
    // fails.
    SetPaintSurface({.base = m_background.Get(), .font = m_font.Get()});
    if (!m_background) {
        MessageBoxW(Handle(), L"error", Widen(failureCaption).c_str(), MB_OK);
        return false;
    }
    const SIZE size = BitmapSize(m_background.Get());
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(Handle());
    return true;
}

HWND SkinnedAreaDialog::CreateStatic(const PixelRect& rect, int id, const std::string& text,
                                     DWORD style) {
    HWND control = CreateWindowExW(0, L"STATIC", Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                   rect.left, rect.top, rect.Width(), rect.Height(), Handle(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ProgramInstance(), nullptr);
    // FALSE sets the font without an immediate redraw of the control.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
    return control;
}

bool SkinnedAreaDialog::PreTranslateMessage(MSG& message) {
    return IsSwallowedDialogKey(message);
}

void SkinnedAreaDialog::Paint(HDC dc, const RECT&) {
    PaintDisplayList(dc, m_images, PaintSteps());
}

bool SkinnedAreaDialog::OnMouseMove(UINT, POINT point) {
    // A TME_LEAVE request covers one leave only, so OnMouseLeave clears the flag and the next move
    // asks again.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    if (Buttons().SetHover(Buttons().At(point.x, point.y))) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
    return true;
}

bool SkinnedAreaDialog::OnMouseLeave() {
    m_trackingLeave = false;
    if (Buttons().SetHover(DialogButton::None)) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
    return true;
}

}  // namespace ventrio
