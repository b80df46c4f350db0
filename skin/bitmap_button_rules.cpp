/*
 * Turns a bitmap button's state flags into the image and caption colour it shows, and its
 * alignment and indent into a caption layout, with no shared state.
 */
#include "skin/bitmap_button_rules.h"

namespace ventrio {

// In toggle mode checked shows Pressed even when disabled, and hover and window activity are
// ignored. Otherwise an inactive parent without showStatesWhileInactive forces Normal, and
// disabled is reapplied after it.
ButtonLook ChooseButtonImage(const ButtonStateFlags& state) {
    if (state.toggleMode) {
        if (state.checked) {
            return ButtonLook::Pressed;
        }
        return state.disabled ? ButtonLook::Disabled : ButtonLook::Normal;
    }
    ButtonLook look = ButtonLook::Normal;
    if (state.disabled) {
        look = ButtonLook::Disabled;
    } else if (state.checked || state.pressed) {
        look = ButtonLook::Pressed;
    } else if (state.hover) {
        look = ButtonLook::Hover;
    }
    if (!state.parentActive && !state.showStatesWhileInactive) {
        look = ButtonLook::Normal;
    }
    if (state.disabled) {
        look = ButtonLook::Disabled;
    }
    return look;
}

// Hover wins even over disabled, unlike the image.
ButtonLook ChooseButtonTextColour(const ButtonStateFlags& state) {
    if (state.hover) {
        return ButtonLook::Hover;
    }
    if (state.disabled) {
        return ButtonLook::Disabled;
    }
    if (state.pressed || state.checked) {
        return ButtonLook::Pressed;
    }
    return ButtonLook::Normal;
}

// The indent adds to the default inset of 5, so 3 gives 8; only RightUnclipped turns clipping off.
CaptionLayout LayoutCaption(CaptionAlign align, int indent, bool multiLine) {
    CaptionLayout layout;
    layout.align = align;
    if (layout.align == CaptionAlign::Left && indent >= 1) {
        layout.leftInset += indent;
    }
    layout.wrap =
        multiLine && (layout.align == CaptionAlign::Centre || layout.align == CaptionAlign::Left);
    layout.clip = layout.align != CaptionAlign::RightUnclipped;
    return layout;
}

}  // namespace ventrio
