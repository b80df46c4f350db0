// The device-interface broadcasts of WM_DEVICECHANGE: registering a window for HID interfaces,
// reading a broadcast, and sending one (for a device the system does not know, such as the
// simulated mouse).
#pragma once

#include <windows.h>

#include <dbt.h>

#include <optional>
#include <string>

#include "platform/hid.h"
#include "platform/win/handles.h"

namespace ventrio {

// Registers `window` for arrivals and removals of HID interfaces; empty on failure.
ScopedDeviceNotification RegisterForHidInterfaces(HWND window);

// The HID interface class, {4D1E55B2-F16F-11CF-88CB-001111000030}.
inline constexpr GUID kHidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// A device interface arriving or going, with its path as UTF-8.
struct DeviceInterfaceBroadcast {
    HidInterfaceChange change = HidInterfaceChange::Arrival;
    std::string interfacePath;
};
// The interface arrival or removal a WM_DEVICECHANGE carries; nullopt for every other event and
// for broadcasts about other kinds of device.
std::optional<DeviceInterfaceBroadcast> ReadDeviceBroadcast(WPARAM eventType, LPARAM lParam);

// Sends WM_DEVICECHANGE with an interface arrival or removal for `path` to `window`.
void SendDeviceInterfaceBroadcast(HWND window, HidInterfaceChange change, const std::string& path);

}  // namespace ventrio
