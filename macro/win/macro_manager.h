// The macro manager as the main window opens it: one call that runs the dialog and, on OK, puts
// its result into the working record.
#pragma once

#include <windows.h>

#include "config/config_state.h"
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

// Runs the manager modally over `owner`; every change the user makes goes to the macro store at
// once. On OK the twelve macro blocks replace the working record's macro area, and the record's
// buttons follow their macros (a deleted macro's buttons become Deactivated, the others keep
// playing the same macro at its new number) with their labels in config.labels. Returns true
// when it closed with OK and changed the record: the caller then shows the labels again.
//
// The manager ends with `owner` when that is a modal dialog of ours that ends or is destroyed
// meanwhile; its keyboard hook is gone however it ends.
bool RunMacroManager(HWND owner, MacroManagerServices& services);

}  // namespace ventrio
