// What the small skinned dialogs (key capture, macro assignment) have in common: their buttons are
// areas of the dialog's own picture, each drawn with a normal or an over image and maybe a caption;
// a click in one ends the dialog; everything the dialog paints is a list of steps its model makes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "skin/display_list.h"
#include "skin/page_font.h"
#include "skin/pixel_rect.h"

namespace ventrio {

enum class DialogButton { None, Close, Ok, Cancel };
// How a click ends a dialog: not at all, with OK, or with Cancel (the close area included).
enum class DialogEnd { None, Ok, Cancel };

struct DialogButtonArea {
    DialogButton button = DialogButton::None;
    PixelRect rect;
    std::string normalImage;  // drawn at the area's top-left corner
    std::string overImage;    // instead, while the pointer is over the area
    std::string caption;      // centred over the area; empty for none
    // Where the caption is centred instead, when the area is wider than its picture: the caption
    // belongs on the picture. Empty: the area.
    PixelRect captionRect{};
};

// The painted buttons of one dialog and which of them the pointer is over.
class DialogButtons {
  public:
    explicit DialogButtons(std::vector<DialogButtonArea> areas) : m_areas(std::move(areas)) {}

    // The button under a client point; None between them.
    DialogButton At(int x, int y) const;
    // How a click at a client point ends the dialog.
    DialogEnd ClickEnd(int x, int y) const;
    DialogButton Hover() const { return m_hover; }
    // The pointer is over `button` now (None: over no button, or gone); true when a look changed.
    bool SetHover(DialogButton button);
    // Each button's image in its look, then its caption.
    void AppendPaintSteps(DisplayList& steps) const;

  private:
    std::vector<DialogButtonArea> m_areas;
    DialogButton m_hover = DialogButton::None;
};

}  // namespace ventrio
