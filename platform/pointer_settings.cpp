/*
 * Records every setter call in order, then stores the value only when the call succeeds.
 */
#include "platform/pointer_settings.h"

#include <algorithm>

namespace ventrio {

bool RecordingPointerSettings::Record(Call call) {
    m_calls.push_back(call);
    // The call is logged even when it fails; it fails only if Fail has listed it.
    return std::find(m_failing.begin(), m_failing.end(), call) == m_failing.end();
}

bool RecordingPointerSettings::SetMouse(const std::array<int, 3>& triple) {
    const bool ok = Record(Call::SetMouse);
    if (ok) {
        m_settings.mouse = triple;
    }
    return ok;
}

bool RecordingPointerSettings::SetMouseSpeed(uint32_t speed) {
    // The call is recorded before the range check. A speed of 0 or 21 is therefore logged but
    // refused, and the stored speed stays unchanged.
    const bool ok =
        Record(Call::SetMouseSpeed) && speed >= kMinMouseSpeed && speed <= kMaxMouseSpeed;
    if (ok) {
        m_settings.speed = speed;
    }
    return ok;
}

bool RecordingPointerSettings::SetWheelScrollLines(uint32_t lines) {
    const bool ok = Record(Call::SetWheelScrollLines);
    if (ok) {
        m_settings.wheelScrollLines = lines;
    }
    return ok;
}

bool RecordingPointerSettings::SetDoubleClickTime(uint32_t milliseconds) {
    const bool ok = Record(Call::SetDoubleClickTime);
    if (ok) {
        m_settings.doubleClickTime = milliseconds;
    }
    return ok;
}

}  // namespace ventrio
