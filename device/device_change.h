// What the main window does when a HID interface of the mouse arrives or goes.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/config_files.h"
#include "config/config_state.h"
#include "device/device_link.h"
#include "device/input_report_reader.h"
#include "platform/hid.h"

namespace ventrio {

// Whether a broadcast's interface path names the mouse (its vendor and product ids, in any
// letter case).
bool IsMouseArrivalPath(std::string_view interfacePath);
bool IsMouseRemovalPath(std::string_view interfacePath);

// What the main window does for the device-change handling.
class DeviceChangeWindow {
  public:
    virtual ~DeviceChangeWindow() = default;
    // Sends WM_DEVICE_EVENT to itself synchronously (14 mouse found, 15 mouse not found).
    virtual void SendDeviceEvent(uint32_t code, uint32_t value) = 0;
    virtual void HideMainWindow() = 0;
    virtual void AddTrayIcon() = 0;
    virtual void RemoveTrayIcon() = 0;
    // The working record and the labels were read anew: everything that shows them follows.
    virtual void RecordReplaced() = 0;
};

class DeviceChangeHandler {
  public:
    DeviceChangeHandler(DeviceLink& link, ConfigState& state, ConfigFiles& files,
                        InputReportReader& reader, DeviceChangeWindow& window);

    // A HID interface with the path `interfacePath` arrived or went; interfaces that are not the
    // mouse's are ignored.
    void OnDeviceChange(HidInterfaceChange change, std::string_view interfacePath);

    void OnMouseArrival();
    void OnMouseRemoval();

  private:
    void LoseMouse();

    DeviceLink& m_link;
    ConfigState& m_state;
    ConfigFiles& m_files;
    InputReportReader& m_reader;
    DeviceChangeWindow& m_window;
};

}  // namespace ventrio
