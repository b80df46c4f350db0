/*
 * Builds and parses the device-interface form of WM_DEVICECHANGE for the HID interface class.
 * Reading bounds the interface path by the size the broadcast announces. Sending lays out the same
 * variable-length structure in a byte buffer and delivers it synchronously.
 */
#include "platform/win/device_broadcast.h"

#include <cstddef>
#include <vector>

#include "platform/win/wide_text.h"

namespace ventrio {

// The returned owner unregisters the notification when it goes; a failed registration leaves it
// empty.
ScopedDeviceNotification RegisterForHidInterfaces(HWND window) {
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kHidInterfaceClass;
    return ScopedDeviceNotification(
        RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE));
}

std::optional<DeviceInterfaceBroadcast> ReadDeviceBroadcast(WPARAM eventType, LPARAM lParam) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (header == nullptr || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) {
        return std::nullopt;
    }
    DeviceInterfaceBroadcast broadcast;
    if (eventType == DBT_DEVICEARRIVAL) {
        broadcast.change = HidInterfaceChange::Arrival;
    } else if (eventType == DBT_DEVICEREMOVECOMPLETE) {
        broadcast.change = HidInterfaceChange::Removal;
    } else {
        return std::nullopt;
    }
    const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
    // The name runs to the end of the broadcast; never read past its announced size.
    const size_t nameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    // Only whole characters that fit after the name's offset are scanned, and a missing terminator
    // ends the name at `room`. A size at or below the offset gives an empty path.
    const size_t room =
        header->dbch_size > nameOffset ? (header->dbch_size - nameOffset) / sizeof(wchar_t) : 0;
    size_t length = 0;
    while (length < room && device->dbcc_name[length] != L'\0') {
        ++length;
    }
    broadcast.interfacePath = Narrow(std::wstring_view(device->dbcc_name, length));
    return broadcast;
}

void SendDeviceInterfaceBroadcast(HWND window, HidInterfaceChange change, const std::string& path) {
    if (window == nullptr) {
        return;
    }
    const std::wstring name = Widen(path);
    // dbcc_size counts the name and its terminator exactly. The buffer is made at least the
    // declared structure's size, so every field can be written even for a short name.
    const size_t size =
        offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (name.size() + 1) * sizeof(wchar_t);
    std::vector<std::byte> buffer(std::max(size, sizeof(DEV_BROADCAST_DEVICEINTERFACE_W)));
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(buffer.data());
    broadcast->dbcc_size = static_cast<DWORD>(size);
    broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    broadcast->dbcc_classguid = kHidInterfaceClass;
    std::copy(name.begin(), name.end(), broadcast->dbcc_name);
    broadcast->dbcc_name[name.size()] = L'\0';
    const bool arrival = change == HidInterfaceChange::Arrival;
    // SendMessageW returns only once the window has handled the message, so the buffer outlives
    // the handling.
    SendMessageW(window, WM_DEVICECHANGE, arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE,
                 reinterpret_cast<LPARAM>(broadcast));
}

}  // namespace ventrio
