#include "platform/win/repainting_clock.h"

#include <windows.h>

namespace ventrio {

// The whole pause is always slept: the deadline, not the number of wake-ups, ends it.
void RepaintingClock::Sleep(uint32_t milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        const auto remaining = static_cast<DWORD>(deadline - now);
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, remaining, QS_PAINT) != WAIT_OBJECT_0) {
            continue;
        }
        // One at a time: a window that never validates its area must not hold the pause up.
        MSG message;
        if (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
}

uint32_t RepaintingClock::TickCount() {
    return GetTickCount();
}

}  // namespace ventrio
