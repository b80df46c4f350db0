/*
 * Wraps the common colour dialog. The sixteen custom colours live in the object, so colours saved
 * during one run of the dialog are offered again in the next.
 */
#include "panels/win/system_colour_chooser.h"

#include <commdlg.h>

namespace ventrio {

SystemColourChooser::SystemColourChooser() {
    m_custom.fill(RGB(255, 255, 255));  // the system's empty custom colour boxes
}

std::optional<COLORREF> SystemColourChooser::ChooseColour(HWND owner) {
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpCustColors = m_custom.data();
    dialog.Flags = CC_ANYCOLOR;
    // Cancel and failure both return false, and both become nullopt.
    if (!ChooseColorW(&dialog)) {
        return std::nullopt;
    }
    return dialog.rgbResult;
}

std::unique_ptr<ColourChooser> CreateSystemColourChooser() {
    return std::make_unique<SystemColourChooser>();
}

}  // namespace ventrio
