#include "platform/win/hid_backend_win.h"

#include <windows.h>
// clang-format off
#include <setupapi.h>
// mingw-w64's HID headers declare their functions without C linkage.
extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}
// clang-format on

#include <algorithm>
#include <vector>

#include "platform/trace.h"
#include "platform/win/device_broadcast.h"
#include "platform/win/handles.h"
#include "platform/win/wide_text.h"

namespace ventrio {
namespace {

// One overlapped request and the memory the system writes into or reads from while it runs.
struct OverlappedRequest {
    OVERLAPPED overlapped{};
    std::vector<uint8_t> buffer;
};

// Cancels the request and waits a bounded time for the system to let go of it. A driver that
// never does must hang neither the caller nor the program's exit, so the request is then abandoned
// with its memory, which is leaked on purpose: freed, it could still be written by the system.
// False when the request was abandoned (`request` is then empty).
bool CancelAndWait(HANDLE handle, std::unique_ptr<OverlappedRequest>& request) {
    CancelIoEx(handle, &request->overlapped);
    if (WaitUntilFinished(request->overlapped, kCancelLimitMs)) {
        return true;
    }
    Trace("CancelIoEx did not finish the request.\n");
    static_cast<void>(request.release());
    return false;
}

HANDLE OpenPath(const std::string& path, DWORD access, DWORD flags) {
    return CreateFileW(Widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

class WinInterfaceList final : public HidInterfaceList {
  public:
    explicit WinInterfaceList(HDEVINFO set) : m_set(set) {}

    HidEnumResult Enumerate(uint32_t index) override {
        m_data = {};
        m_data.cbSize = sizeof(m_data);
        if (SetupDiEnumDeviceInterfaces(m_set.Get(), nullptr, &kHidInterfaceClass, index,
                                        &m_data)) {
            return HidEnumResult::Found;
        }
        return GetLastError() == ERROR_NO_MORE_ITEMS ? HidEnumResult::NoMoreItems
                                                     : HidEnumResult::Failed;
    }

    std::optional<std::string> DevicePath(uint32_t /*index*/) override {
        DWORD size = 0;
        SetupDiGetDeviceInterfaceDetailW(m_set.Get(), &m_data, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
            return std::nullopt;
        }
        // The detail structure ends in a variable-length path; an array of DWORDs keeps it
        // aligned.
        std::vector<DWORD> storage((size + sizeof(DWORD) - 1) / sizeof(DWORD));
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (!SetupDiGetDeviceInterfaceDetailW(m_set.Get(), &m_data, detail, size, nullptr,
                                              nullptr)) {
            return std::nullopt;
        }
        return Narrow(detail->DevicePath);
    }

  private:
    ScopedDeviceInfoSet m_set;
    SP_DEVICE_INTERFACE_DATA m_data{};
};

class WinPreparsedData final : public HidPreparsedData {
  public:
    explicit WinPreparsedData(PHIDP_PREPARSED_DATA data) : m_data(data) {}

    std::optional<HidCaps> GetCaps() override {
        HIDP_CAPS caps{};
        if (HidP_GetCaps(m_data.Get(), &caps) == HIDP_STATUS_INVALID_PREPARSED_DATA) {
            return std::nullopt;
        }
        return HidCaps{caps.Usage, caps.UsagePage, caps.InputReportByteLength,
                       caps.OutputReportByteLength, caps.FeatureReportByteLength};
    }

  private:
    ScopedPreparsedData m_data;
};

class WinProbe final : public HidProbe {
  public:
    explicit WinProbe(HANDLE handle) : m_handle(handle) {}

    std::optional<HidAttributes> GetAttributes() override {
        HIDD_ATTRIBUTES attributes{};
        attributes.Size = sizeof(attributes);
        if (!HidD_GetAttributes(m_handle.Get(), &attributes)) {
            return std::nullopt;
        }
        return HidAttributes{attributes.VendorID, attributes.ProductID, attributes.VersionNumber};
    }

    std::unique_ptr<HidPreparsedData> GetPreparsedData() override {
        PHIDP_PREPARSED_DATA data = nullptr;
        if (!HidD_GetPreparsedData(m_handle.Get(), &data)) {
            return nullptr;
        }
        return std::make_unique<WinPreparsedData>(data);
    }

  private:
    ScopedFileHandle m_handle;
};

// Opened for overlapped I/O so that no report transfer can wait for ever: a mouse that announces
// data and never sends it would otherwise freeze the user-interface thread. For the caller every
// call is still synchronous.
class WinCommandInterface final : public HidCommandInterface {
  public:
    WinCommandInterface(HANDLE handle, DWORD transferLimitMs)
        : m_handle(handle),
          m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_request(std::make_unique<OverlappedRequest>()),
          m_limitMs(transferLimitMs) {}

    // The HID class driver completes feature requests before it returns, on an overlapped handle
    // too.
    bool SetFeature(std::span<const uint8_t> report) override {
        // The driver does not write through the buffer, whatever the declaration says.
        return HidD_SetFeature(m_handle.Get(), const_cast<uint8_t*>(report.data()),
                               static_cast<ULONG>(report.size()));
    }
    bool GetFeature(std::span<uint8_t> report) override {
        return HidD_GetFeature(m_handle.Get(), report.data(), static_cast<ULONG>(report.size()));
    }
    bool WriteOutput(std::span<const uint8_t> report) override {
        if (!m_request) {
            return false;
        }
        m_request->buffer.assign(report.begin(), report.end());
        return Transfer(Direction::Write).has_value();
    }
    std::optional<size_t> ReadInput(std::span<uint8_t> report) override {
        if (!m_request) {
            return std::nullopt;
        }
        m_request->buffer.assign(report.size(), 0);
        const std::optional<DWORD> read = Transfer(Direction::Read);
        if (!read) {
            return std::nullopt;
        }
        const size_t count = std::min<size_t>(*read, report.size());
        std::copy_n(m_request->buffer.begin(), count, report.begin());
        return count;
    }

  private:
    enum class Direction { Write, Read };

    // Moves the request's buffer; the number of bytes moved, nullopt on failure or when the time
    // limit passed first (the request is then cancelled).
    std::optional<DWORD> Transfer(Direction direction) {
        if (!m_event) {
            return std::nullopt;
        }
        OverlappedRequest& request = *m_request;
        request.overlapped = {};
        request.overlapped.hEvent = m_event.Get();
        const DWORD length = static_cast<DWORD>(request.buffer.size());
        const BOOL done = direction == Direction::Write
                              ? WriteFile(m_handle.Get(), request.buffer.data(), length, nullptr,
                                          &request.overlapped)
                              : ReadFile(m_handle.Get(), request.buffer.data(), length, nullptr,
                                         &request.overlapped);
        if (!done && GetLastError() != ERROR_IO_PENDING) {
            return std::nullopt;
        }
        if (WaitForSingleObject(m_event.Get(), m_limitMs) != WAIT_OBJECT_0 &&
            !CancelAndWait(m_handle.Get(), m_request)) {
            return std::nullopt;
        }
        // A report that arrived while the request was being cancelled still counts.
        DWORD moved = 0;
        if (!GetOverlappedResult(m_handle.Get(), &request.overlapped, &moved, FALSE)) {
            return std::nullopt;
        }
        return moved;
    }

    ScopedFileHandle m_handle;
    ScopedHandle m_event;
    // Empty once a request had to be abandoned: the interface then takes no more transfers.
    std::unique_ptr<OverlappedRequest> m_request;
    DWORD m_limitMs;
};

class WinEvent final : public HidEvent {
  public:
    explicit WinEvent(HANDLE handle) : m_handle(handle) {}
    void Set() override { SetEvent(m_handle.Get()); }
    void Reset() override { ResetEvent(m_handle.Get()); }
    void Wait() override { WaitForSingleObject(m_handle.Get(), INFINITE); }
    HANDLE Get() const { return m_handle.Get(); }

  private:
    ScopedHandle m_handle;
};

// The read goes into the interface's own buffer and is copied out when it has completed, so that a
// read the system never lets go of cannot write into the reader's memory.
class WinInputInterface final : public HidInputInterface {
  public:
    explicit WinInputInterface(HANDLE handle)
        : m_handle(handle), m_request(std::make_unique<OverlappedRequest>()) {}
    ~WinInputInterface() override {
        if (m_pending) {
            CancelAndWait(m_handle.Get(), m_request);
        }
    }

    bool StartRead(std::span<uint8_t> buffer, HidEvent& completion) override {
        auto* event = dynamic_cast<WinEvent*>(&completion);
        if (event == nullptr || m_pending || !m_request) {
            return false;
        }
        m_target = buffer;
        m_request->buffer.assign(buffer.size(), 0);
        m_request->overlapped = {};
        m_request->overlapped.hEvent = event->Get();
        if (!ReadFile(m_handle.Get(), m_request->buffer.data(),
                      static_cast<DWORD>(m_request->buffer.size()), nullptr,
                      &m_request->overlapped) &&
            GetLastError() != ERROR_IO_PENDING) {
            return false;
        }
        m_pending = true;
        return true;
    }

    HidReadResult CheckRead() override {
        if (!m_pending) {
            return HidReadResult{HidReadStatus::Failed, 0};
        }
        DWORD bytes = 0;
        if (GetOverlappedResult(m_handle.Get(), &m_request->overlapped, &bytes, FALSE)) {
            m_pending = false;
            return Completed(bytes);
        }
        if (GetLastError() == ERROR_IO_INCOMPLETE) {
            return HidReadResult{HidReadStatus::Pending, 0};
        }
        m_pending = false;
        return HidReadResult{HidReadStatus::Failed, 0};
    }

    HidReadResult CancelRead() override {
        if (!m_pending) {
            return HidReadResult{HidReadStatus::Failed, 0};
        }
        m_pending = false;
        if (!CancelAndWait(m_handle.Get(), m_request)) {
            return HidReadResult{HidReadStatus::Failed, 0};
        }
        DWORD bytes = 0;
        if (GetOverlappedResult(m_handle.Get(), &m_request->overlapped, &bytes, FALSE)) {
            return Completed(bytes);
        }
        return HidReadResult{HidReadStatus::Cancelled, 0};
    }

  private:
    HidReadResult Completed(DWORD bytes) {
        const size_t count = std::min<size_t>(bytes, m_target.size());
        std::copy_n(m_request->buffer.begin(), count, m_target.begin());
        return HidReadResult{HidReadStatus::Completed, count};
    }

    ScopedFileHandle m_handle;
    // Empty once a read had to be abandoned: the interface then starts no more reads.
    std::unique_ptr<OverlappedRequest> m_request;
    std::span<uint8_t> m_target;
    bool m_pending = false;
};

class WinHidBackend final : public HidBackend {
  public:
    std::unique_ptr<HidInterfaceList> ListInterfaces() override {
        const HDEVINFO set = SetupDiGetClassDevsW(&kHidInterfaceClass, nullptr, nullptr,
                                                  DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
        if (set == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        return std::make_unique<WinInterfaceList>(set);
    }

    std::unique_ptr<HidProbe> OpenProbe(const std::string& path) override {
        const HANDLE handle = OpenPath(path, 0, 0);
        if (handle == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        return std::make_unique<WinProbe>(handle);
    }

    std::shared_ptr<HidInputInterface> OpenInputInterface(const std::string& path) override {
        const HANDLE handle =
            OpenPath(path, GENERIC_READ, FILE_FLAG_OVERLAPPED | FILE_ATTRIBUTE_NORMAL);
        if (handle == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        return InputInterfaceOverHandle(handle);
    }

    std::unique_ptr<HidCommandInterface> OpenCommandInterface(const std::string& path) override {
        const HANDLE handle = OpenPath(path, GENERIC_READ | GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
        if (handle == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        return CommandInterfaceOverHandle(handle);
    }

    std::shared_ptr<HidEvent> CreateReaderEvent() override {
        const HANDLE handle = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (handle == nullptr) {
            return nullptr;
        }
        return std::make_shared<WinEvent>(handle);
    }
};

}  // namespace

std::unique_ptr<HidBackend> CreateSystemHidBackend() {
    return std::make_unique<WinHidBackend>();
}

std::unique_ptr<HidCommandInterface> CommandInterfaceOverHandle(HANDLE handle,
                                                                DWORD transferLimitMs) {
    return std::make_unique<WinCommandInterface>(handle, transferLimitMs);
}

std::shared_ptr<HidInputInterface> InputInterfaceOverHandle(HANDLE handle) {
    return std::make_shared<WinInputInterface>(handle);
}

// The read's event may be shared (the reader's is also signalled by the mouse search), so a
// signalled event does not mean the request has finished; the request itself says so.
bool WaitUntilFinished(const OVERLAPPED& overlapped, DWORD limitMs) {
    const ULONGLONG deadline = GetTickCount64() + limitMs;
    while (!HasOverlappedIoCompleted(&overlapped)) {
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(1);
    }
    return true;
}

}  // namespace ventrio
