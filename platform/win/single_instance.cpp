/*
 * Reports whether a running copy holds the single-instance mutex by trying to open it.
 */
#include "platform/win/single_instance.h"

#include <windows.h>

#include "platform/win/handles.h"

namespace ventrio {

bool ProgramIsRunning() {
    const ScopedHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, kSingleInstanceMutexName));
    return static_cast<bool>(mutex);
}

}  // namespace ventrio
