// The assignment menu beside a button's row, and the dispatcher the main window hands each chosen
// command to: the menu is shown and tracked here, the dialogs of the keyboard key and the macro
// are run here, and every decision is the portable dispatcher's (assign/assignment_dispatch.h).
#pragma once

#include <windows.h>

#include <optional>

#include "config/config_state.h"
#include "skin/win/skin_image_cache.h"
#include "text/localisation.h"

namespace ventrio {

struct AssignmentServices {
    ConfigState& config;  // working record and label list
    const Localisation& localisation;
    SkinImageCache& images;
    HFONT menuFont;  // the main window's font for the menu items
};

// Step 1 to 3 of opening: the click rule (message box, no menu), then the menu beside `rowScreen`
// (screen coordinates of row `button`), the right button choosing too. Returns the chosen command
// id, 0 when dismissed, nullopt when the click rule kept the menu closed. After the menu has
// closed the owner gets an empty message and the keyboard focus back. `owner` routes the menu's
// measuring and drawing requests to CExMenu.
std::optional<int> OpenAssignmentMenu(HWND owner, int button, const RECT& rowScreen,
                                      const AssignmentServices& services);

// The dispatch of `command` for button `button` (the current assignment button), dialogs included,
// on the working record and the label list. Returns whether the record or the label changed.
bool OnAssignmentCommand(HWND owner, int command, int button, AssignmentServices& services);

}  // namespace ventrio
