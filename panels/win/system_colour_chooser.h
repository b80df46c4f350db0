// The system's colour chooser for the DPI stage colours.
#pragma once

#include <memory>

#include "panels/win/settings_panel.h"

namespace ventrio {

std::unique_ptr<ColourChooser> CreateSystemColourChooser();

}  // namespace ventrio
