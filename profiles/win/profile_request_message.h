// WM_PROFILE_COMMAND, the profile page's requests to the main window: wParam is the kind (0 load a
// profile file, 1 save one, 2 switch) and lParam the index (the profile a switch goes to; the
// selected one with the others). The numbers are fixed,
// since the message crosses windows; these two functions are the only places that know them.
#pragma once

#include <windows.h>

#include <optional>

#include "profiles/profile_operations.h"

namespace ventrio {

// Posts the request to `window`: the main window may be busy with the mouse, and the page must not
// wait for it.
void PostProfileRequest(HWND window, const ProfileRequest& request);

// The request a WM_PROFILE_COMMAND carries; nullopt for a kind it does not know.
std::optional<ProfileRequest> ProfileRequestOf(WPARAM wParam, LPARAM lParam);

}  // namespace ventrio
