// The system's colour chooser for the DPI stage colours.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "panels/win/settings_panel.h"

namespace ventrio {

class SystemColourChooser final : public ColourChooser {
  public:
    SystemColourChooser();

    // Runs the chooser modally over `owner` (the program's window, so that nothing else can be
    // clicked meanwhile); it opens on no particular colour.
    std::optional<COLORREF> ChooseColour(HWND owner) override;

  private:
    // The user's custom colours stay for the program's life.
    std::array<COLORREF, 16> m_custom;
};

std::unique_ptr<ColourChooser> CreateSystemColourChooser();

}  // namespace ventrio
