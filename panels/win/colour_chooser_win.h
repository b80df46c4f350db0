// The system's colour chooser, as the DPI stages panel asks for a stage's colour.
#pragma once

#include <windows.h>

#include <array>

#include "panels/win/settings_panel.h"

namespace ventrio {

class SystemColourChooser : public ColourChooser {
  public:
    SystemColourChooser();

    // Runs the chooser modally over `owner` (the program's window, so that nothing else can be
    // clicked meanwhile); it opens on no particular colour.
    std::optional<COLORREF> ChooseColour(HWND owner) override;

  private:
    // The chooser's custom colours, kept from one opening to the next.
    std::array<COLORREF, 16> m_customColours;
};

}  // namespace ventrio
