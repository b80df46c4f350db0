// The Win32 side of the small skinned dialogs (key capture, macro assignment): a modal dialog on
// its own picture whose buttons are painted areas with a hover look, whose texts and images are the
// paint steps of its model, and which closes only through those buttons.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "skin/skinned_dialog.h"
#include "skin/win/font.h"
#include "skin/win/skin_image_cache.h"

namespace ventrio {

class SkinnedAreaDialog : public Dialog {
  public:
    bool PreTranslateMessage(MSG& message) override;

  protected:
    // `background`: the picture the dialog takes its size from and paints on.
    SkinnedAreaDialog(int templateId, SkinImageCache& images, std::string_view background);

    bool HasBackground() const { return static_cast<bool>(m_background); }
    // Sizes the dialog to its picture and paints on it with `font`; without the picture says so in
    // a message box under `failureCaption` and returns false.
    bool SetUpSurface(const char* failureCaption, const FontSpec& font);
    HFONT Font() const { return m_font.Get(); }
    // A static text control in `rect`, in the dialog's font.
    HWND CreateStatic(const PixelRect& rect, int id, const std::string& text, DWORD style);

    // The model's buttons and everything it paints.
    virtual DialogButtons& Buttons() = 0;
    virtual DisplayList PaintSteps() const = 0;

    void Paint(HDC dc, const RECT& client) override;
    bool OnMouseMove(UINT keys, POINT point) override;
    bool OnMouseLeave() override;

  private:
    SkinImageCache& m_images;
    ScopedBitmap m_background;
    ScopedFont m_font;
    bool m_trackingLeave = false;
};

}  // namespace ventrio
