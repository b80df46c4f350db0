// The HID backend of the real system: SetupAPI for the interface list, the HID class driver for
// attributes, capabilities and reports.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/hid.h"

namespace ventrio {

// How long the command interface waits for one report to go out or come in; the mouse answers
// within milliseconds.
inline constexpr DWORD kCommandTransferLimitMs = 1000;
// How long a cancelled request may take to let go of its buffer.
inline constexpr DWORD kCancelLimitMs = 1000;

std::unique_ptr<HidBackend> CreateSystemHidBackend();

// The report interfaces over a handle opened for overlapped I/O, as the backend opens them on the
// mouse's paths; tests give them a pipe.
std::unique_ptr<HidCommandInterface> CommandInterfaceOverHandle(
    HANDLE handle, DWORD transferLimitMs = kCommandTransferLimitMs);
std::shared_ptr<HidInputInterface> InputInterfaceOverHandle(HANDLE handle);

// Polls until the system has finished with the request; false when it is still busy after
// `limitMs`.
bool WaitUntilFinished(const OVERLAPPED& overlapped, DWORD limitMs);

}  // namespace ventrio
