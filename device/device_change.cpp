/*
 * Reacts to HID arrival and removal broadcasts whose path holds the mouse's vendor and product
 * ids. An arrival searches for the device again, then clears the device image and reads the bank
 * into both the image and the working record. It then sends the function option and reloads the
 * configuration and labels, and only then tells the window, the input reader and the tray, in that
 * order. A removal drops the mouse only when no matching device can still be found, and a failed
 * arrival drops it the same way.
 */
#include "device/device_change.h"

#include <cctype>

#include "device/device_events.h"
#include "platform/trace.h"

namespace ventrio {

namespace {

// Device paths name the same device in any letter case: Windows broadcasts the instance id's own
// spelling, Wine its lower-case form.
bool NamesTheMouse(std::string_view interfacePath) {
    // Kept in lower case because each path character is lowered before comparing, so upper-case
    // spellings match as well.
    constexpr std::string_view kIds = "vid_04d9&pid_b5d9";
    if (interfacePath.size() < kIds.size()) {
        return false;
    }
    for (size_t at = 0; at + kIds.size() <= interfacePath.size(); ++at) {
        size_t i = 0;
        while (i < kIds.size() &&
               std::tolower(static_cast<unsigned char>(interfacePath[at + i])) == kIds[i]) {
            ++i;
        }
        if (i == kIds.size()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsMouseArrivalPath(std::string_view interfacePath) {
    return NamesTheMouse(interfacePath);
}

bool IsMouseRemovalPath(std::string_view interfacePath) {
    return NamesTheMouse(interfacePath);
}

DeviceChangeHandler::DeviceChangeHandler(DeviceLink& link, ConfigState& state, ConfigFiles& files,
                                         InputReportReader& reader, DeviceChangeWindow& window)
    : m_link(link), m_state(state), m_files(files), m_reader(reader), m_window(window) {}

void DeviceChangeHandler::OnDeviceChange(HidInterfaceChange change,
                                         std::string_view interfacePath) {
    if (change == HidInterfaceChange::Arrival && IsMouseArrivalPath(interfacePath)) {
        OnMouseArrival();
    } else if (change == HidInterfaceChange::Removal && IsMouseRemovalPath(interfacePath)) {
        OnMouseRemoval();
    }
}

void DeviceChangeHandler::OnMouseArrival() {
    // An arrival for which the search finds no command interface is handled as a loss.
    if (m_link.FindDevice() == 0) {
        LoseMouse();
        return;
    }
    m_window.SendDeviceEvent(static_cast<uint32_t>(kEventMouseFound), 0);
    m_link.SetDevicePresent(1);
    DeviceImage& image = m_link.Image();
    // Clearing comes before ReadBank, which writes the bank byte into the fresh image.
    image.Clear();
    m_state.working[rec::kBank] = m_link.ReadBank();
    image[img::kFunctionOption] = command::kFunctionOption;
    m_link.SetFunctionOption();
    // LoadConfiguration sets labelFile, which ReadLabels then uses, so this order is required.
    m_files.LoadConfiguration();
    m_files.ReadLabels();
    m_window.RecordReplaced();
    m_reader.Resume();
    m_window.AddTrayIcon();
}

void DeviceChangeHandler::OnMouseRemoval() {
    // Another matching mouse may still be connected.
    if (m_link.FindDevice() != 0) {
        m_link.SetDevicePresent(1);
        m_window.AddTrayIcon();
        return;
    }
    Trace("The system did not detect the gaming mouse.");
    LoseMouse();
}

void DeviceChangeHandler::LoseMouse() {
    m_window.SendDeviceEvent(static_cast<uint32_t>(kEventMouseNotFound), 0);
    m_window.HideMainWindow();
    m_link.SetDevicePresent(0);
    m_window.RemoveTrayIcon();
}

}  // namespace ventrio
