// The macro manager as the main window opens it: one call that runs the dialog and puts its result
// into the working record.
#pragma once

#include <windows.h>

#include "config/config_state.h"
#include "macro/macro_assignments.h"
#include "platform/clock.h"
#include "skin/win/skin_image_cache.h"
#include "text/localisation.h"

namespace ventrio {

struct MacroManagerServices {
    ConfigState& config;  // the working record, its labels, and the macro store's path
    const Localisation& localisation;
    SkinImageCache& images;
    Clock& clock;  // the store's pause and the recorder's tick count
};

struct MacroManagerOutcome {
    bool recordChanged = false;  // the caller shows the labels and the record again
    // What became of the macros the manager found when it opened; the profiles that are not
    // loaded must follow it too.
    MacroRenumbering renumbering;
};

// Runs the manager modally over `owner`; every change the user makes goes to the macro store at
// once, so it stands however the manager closes. On OK the twelve macro blocks replace the working
// record's macro area. When the store was renumbered (a macro deleted), with OK or Cancel, the
// buttons of the working and the backup record follow their macros (a deleted macro's buttons
// become Deactivated, the others keep playing the same macro at its new number) with their labels,
// and both macro areas follow the store: neither a Cancel here nor the main window's Cancel may
// leave a button on another macro than the one it was given.
//
// The manager ends with `owner` when that is a modal dialog of ours that ends or is destroyed
// meanwhile; its keyboard hook is gone however it ends.
MacroManagerOutcome RunMacroManager(HWND owner, MacroManagerServices& services);

}  // namespace ventrio
