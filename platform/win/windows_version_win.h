// The version Windows reports to this program.
#pragma once

#include "platform/windows_version.h"

namespace ventrio {

// What GetVersionExW says: without a compatibility entry for newer versions in the manifest,
// Windows 8.1 and later call themselves 6.2, and the font choices that depend on the version were
// made for what the program is told. {0, 0} when the system does not answer.
WindowsVersion ReportedWindowsVersion();

}  // namespace ventrio
