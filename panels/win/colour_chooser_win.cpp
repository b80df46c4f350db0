/*
 * Opens the system colour dialog modally and returns the picked colour, or nothing when it is
 * cancelled or fails.
 */
#include "panels/win/colour_chooser_win.h"

#include <commdlg.h>

namespace ventrio {

SystemColourChooser::SystemColourChooser() {
    // All sixteen custom slots start white.
    m_customColours.fill(RGB(255, 255, 255));
}

std::optional<COLORREF> SystemColourChooser::ChooseColour(HWND owner) {
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = owner;
    chooser.lpCustColors = m_customColours.data();
    if (!ChooseColorW(&chooser)) {
        return std::nullopt;
    }
    return chooser.rgbResult;
}

}  // namespace ventrio
