// Named settings for scripts: KEY=VALUE pairs that change one setting of a profile each, with the
// same ranges the program's own panels and menus keep.
//
//   polling=125|250|500|1000
//   dpi.stage<1-7>=<50 to 10800, in steps of 50>
//   dpi.stage<N>.enabled=on|off
//   dpi.stage<N>.colour=#RRGGBB
//   lighting=standard|respiration|neon[:LEVEL]       LEVEL 1 to 6, that mode's level
//   angle-snapping=on|off
//   axis.x=1..11, axis.y=1..11
//   button<1-7>=<function>
//
// A function is a keyword (click, menu, scroll, forward, back, double-click, deactivated,
// left-tilt, right-tilt, fn), a DPI action (dpi+, dpi-, dpi-loop), a command of the catalogue by
// its English name with blanks and "/" written as "-" (mute, volume-up, play-pause, copy,
// select-all, show-desktop, ...), "key:NAME" with a key name of the key tables (key:F1, key:A),
// or "macro:NAME[:RUNMODE]" with a stored macro and once, until-any-key or while-held.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/config_state.h"
#include "text/localisation.h"

namespace ventrio {

struct ProfileSettingsTarget {
    ConfigRecord& record;
    LabelList& labels;
    // The profile's language: a button's new label is composed in it, as the menus do.
    const Localisation& localisation;
    // The macro store's names, in order: a macro's number is its place here.
    const std::vector<std::string>& macroNames;
};

// Applies one pair; an empty result when it was applied, otherwise why it was refused (and the
// target is as it was).
std::string ApplyProfileSetting(ProfileSettingsTarget target, std::string_view pair);

// Whether a record keeps a button that clicks; a profile without one leaves its user no way to
// click, so the tools refuse to make one.
bool HasClickButton(const ConfigRecord& record);

}  // namespace ventrio
