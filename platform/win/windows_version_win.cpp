/*
 * Asks GetVersionExW for the major and minor version the system reports to this process, giving
 * {0, 0} when the call fails.
 */
#include "platform/win/windows_version_win.h"

#include <windows.h>

namespace ventrio {

WindowsVersion ReportedWindowsVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL answered = GetVersionExW(&info);
#pragma GCC diagnostic pop
    if (!answered) {
        return {};
    }
    return {info.dwMajorVersion, info.dwMinorVersion};
}

}  // namespace ventrio
