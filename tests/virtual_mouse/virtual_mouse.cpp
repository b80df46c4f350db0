// virtual-mouse.exe: puts the mouse into Wine's device stack, for tests of the real program. The
// driver (ventrio_vmouse.sys, beside this program) presents the mouse's two HID interfaces to
// Windows' HID class driver; the simulated firmware behind them runs in a process of this program
// (`serve`), which `plug` starts.
//
//   virtual-mouse.exe install               the driver into the current prefix (again: no change)
//   virtual-mouse.exe plug [--state FILE]   the mouse plugged in; its firmware starts from FILE
//                                           (the JSON of `ventrioctl sim-dump`; the factory mouse
//                                           when FILE does not exist), and FILE is rewritten
//                                           after every change of the mouse's memory; every
//                                           report exchanged is appended to FILE.reports, one
//                                           a line ("refused" first when the mouse refused it)
//   virtual-mouse.exe unplug                the mouse pulled out; its memory stays
//   virtual-mouse.exe event HEX...          one input report on the vendor input interface
//   virtual-mouse.exe dump                  the mouse's memory, as JSON
//
// Exit codes: 0 done, 1 failed (with a message), 2 bad usage.
#include <windows.h>

#include <newdev.h>
#include <setupapi.h>
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/wide_text.h"
#include "sim/sim_state.h"
#include "sim/simulated_mouse.h"
#include "tests/virtual_mouse/vmouse_protocol.h"

namespace {

using ventrio::SimulatedMouse;

// Passed as the class GUID when Plug creates each device.
constexpr GUID kNoClass = {};
constexpr wchar_t kDriverFile[] = L"ventrio_vmouse.sys";
// Each interface is a device of its own, as each USB interface of the real mouse is.
struct VirtualDevice {
    // The device instance id under the root enumerator.
    const wchar_t* instance;
    const wchar_t* hardwareId;  // doubly terminated, as SetupAPI wants a list
    // This counts both terminators, as sizeof does for the arrays below.
    size_t hardwareIdBytes;
};
// The explicit "\0" and the literal's own terminator together end the list twice.
constexpr wchar_t kCommandId[] = L"VentrioVirtualMouse\\Command\0";
constexpr wchar_t kEventsId[] = L"VentrioVirtualMouse\\Events\0";
// Wine names a HID device after its parent: these names give the mouse's interfaces the vendor
// and product ids in their paths, as USB gives the real ones, and list the vendor input interface
// before the command interface, as the real mouse's are listed (the program's search opens the
// input interface only when it comes first).
const VirtualDevice kDevices[] = {
    {L"root\\VID_04D9&PID_B5D9&MI_01\\0", kEventsId, sizeof(kEventsId)},
    {L"root\\VID_04D9&PID_B5D9&MI_02\\0", kCommandId, sizeof(kCommandId)},
};

// Prints the message with the thread's last error code and returns 1, the failure exit code. Plug
// sets the last error itself where the failing step does not.
int Fail(const std::string& message) {
    std::fprintf(stderr, "virtual-mouse: %s (error %lu)\n", message.c_str(), GetLastError());
    return 1;
}

// The folder of the running executable, where the driver file is expected to lie.
std::filesystem::path ProgramFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// Install writes the driver and the INF into this folder, and Plug looks for the INF here.
std::filesystem::path InstallFolder() {
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    return std::filesystem::path(windows) / L"ventrio-vmouse";
}

// The section decoration matches the build's architecture. Both hardware ids map to the one
// Install section, which copies the driver file and adds the ventrio_vmouse service. That service
// is a kernel driver (ServiceType=1) with demand start (StartType=3), in the WinePlugPlay load
// order group.
std::wstring InfText() {
#if defined(_WIN64)
    const std::wstring decoration = L"NTamd64";
#else
    const std::wstring decoration = L"NTx86";
#endif
    return L"[Version]\r\n"
           L"Signature=\"$Chicago$\"\r\n"
           L"Class=HIDClass\r\n"
           L"ClassGuid={745a17a0-74d3-11d0-b6fe-00a0c90f57da}\r\n"
           L"Provider=Ventrio tests\r\n"
           L"DriverVer=12/13/2026,1.0.0.0\r\n"
           L"[Manufacturer]\r\n"
           L"Ventrio=Models," +
           decoration + L"\r\n[Models." + decoration +
           L"]\r\n"
           L"Virtual mouse command interface=Install,VentrioVirtualMouse\\Command\r\n"
           L"Virtual mouse vendor input interface=Install,VentrioVirtualMouse\\Events\r\n"
           L"[Install." +
           decoration + L"]\r\nCopyFiles=Files\r\n[Install." + decoration +
           L".Services]\r\n"
           L"AddService=ventrio_vmouse,0x2,Service\r\n"
           L"[Files]\r\nventrio_vmouse.sys\r\n"
           L"[SourceDisksFiles]\r\nventrio_vmouse.sys=1\r\n"
           L"[SourceDisksNames]\r\n1=,ventrio_vmouse.sys\r\n"
           L"[DestinationDirs]\r\nDefaultDestDir=12\r\n"
           L"[Service]\r\n"
           L"ServiceBinary=%12%\\ventrio_vmouse.sys\r\n"
           L"ServiceType=1\r\nStartType=3\r\nErrorControl=1\r\n"
           L"LoadOrderGroup=WinePlugPlay\r\n";
}

// Only copies the driver and writes the INF; no device is created. CopyFileW is called with FALSE,
// so running the command again overwrites both files.
int Install() {
    const std::filesystem::path folder = InstallFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!CopyFileW((ProgramFolder() / kDriverFile).c_str(), (folder / kDriverFile).c_str(),
                   FALSE)) {
        return Fail("cannot copy the driver");
    }
    // The INF is narrowed to 8-bit text and written in binary mode, so the CRLF line ends stay as
    // they are.
    const std::string inf = ventrio::Narrow(InfText());
    FILE* file = _wfopen((folder / L"ventrio_vmouse.inf").c_str(), L"wb");
    if (file == nullptr) {
        return Fail("cannot write the driver's INF");
    }
    std::fwrite(inf.data(), 1, inf.size(), file);
    std::fclose(file);
    return 0;
}

// One exchange with the firmware; nullopt when it does not answer.
struct Reply {
    uint8_t status = VMOUSE_FAILED;
    std::vector<uint8_t> data;
};

// The request is the operation, an interface byte of 0, the payload length as 16 bits
// little-endian, then the payload; a 3-byte payload gives the header {op, 0, 3, 0}. The answer is
// a status byte, a 16-bit little-endian length, then the data. There is no reply when the pipe
// cannot be reached within 2000 ms or fewer than 3 bytes come back.
std::optional<Reply> Exchange(uint8_t operation, std::vector<uint8_t> data = {}) {
    std::vector<uint8_t> request = {operation, 0, static_cast<uint8_t>(data.size() & 0xFF),
                                    static_cast<uint8_t>(data.size() >> 8)};
    request.insert(request.end(), data.begin(), data.end());
    std::vector<uint8_t> answer(3 + VMOUSE_MAX_MESSAGE);
    DWORD read = 0;
    if (!CallNamedPipeW(VMOUSE_PIPE_NAME, request.data(), static_cast<DWORD>(request.size()),
                        answer.data(), static_cast<DWORD>(answer.size()), &read, 2000) ||
        read < 3) {
        return std::nullopt;
    }
    Reply reply;
    reply.status = answer[0];
    // The length is clamped to the bytes actually received, so a length field that is too large
    // cannot read past them.
    const size_t length = std::min<size_t>(answer[1] | (answer[2] << 8), read - 3);
    reply.data.assign(answer.begin() + 3, answer.begin() + 3 + static_cast<std::ptrdiff_t>(length));
    return reply;
}

// A zero timeout returns at once. ERROR_SEM_TIMEOUT means the pipe exists but every instance is
// busy, which still counts as running.
bool FirmwareRuns() {
    return WaitNamedPipeW(VMOUSE_PIPE_NAME, 0) || GetLastError() == ERROR_SEM_TIMEOUT;
}

// The firmware process, started from this program; it lives on after `plug` ends.
bool StartFirmware(const std::optional<std::wstring>& stateFile) {
    // A firmware that is already running is asked to quit, then waited for up to 100 × 20 ms = 2
    // s. The new one then starts from the given state and not from the old one's memory.
    if (FirmwareRuns()) {
        Exchange(VMOUSE_QUIT);
        for (int i = 0; i < 100 && FirmwareRuns(); ++i) {
            Sleep(20);
        }
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // Relaunches this same executable with the serve command and the same state file, quoted.
    std::wstring command = L"\"" + std::wstring(self) + L"\" serve";
    if (stateFile) {
        command += L" --state \"" + *stateFile + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // DETACHED_PROCESS starts the child without a console. Its handles are closed at once, so plug
    // never waits for it.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Polls up to 250 × 20 ms = 5 s for the pipe, which Serve creates only after it has loaded the
    // state.
    for (int i = 0; i < 250; ++i) {
        if (FirmwareRuns()) {
            return true;
        }
        Sleep(20);
    }
    return false;
}

// Needs the INF from install. The firmware is started before either device is registered, so the
// pipe exists by the time the devices do.
int Plug(const std::optional<std::wstring>& stateFile) {
    const std::filesystem::path inf = InstallFolder() / L"ventrio_vmouse.inf";
    if (!std::filesystem::exists(inf)) {
        // filesystem::exists sets no Windows error, so one is set here to give Fail a meaningful
        // code.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return Fail("the driver is not installed; run `virtual-mouse install` first");
    }
    if (!StartFirmware(stateFile)) {
        return Fail("the firmware did not start");
    }
    // Each interface in kDevices order, events first, is created under its fixed root instance id,
    // given its hardware id and registered. The driver is then installed for every device with
    // that hardware id.
    for (const VirtualDevice& device : kDevices) {
        HDEVINFO set = SetupDiCreateDeviceInfoList(nullptr, nullptr);
        SP_DEVINFO_DATA data{};
        data.cbSize = sizeof(data);
        if (SetupDiCreateDeviceInfoW(set, device.instance, &kNoClass, nullptr, nullptr, 0, &data)) {
            SetupDiSetDeviceRegistryPropertyW(set, &data, SPDRP_HARDWAREID,
                                              reinterpret_cast<const BYTE*>(device.hardwareId),
                                              static_cast<DWORD>(device.hardwareIdBytes));
            if (!SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &data)) {
                SetupDiDestroyDeviceInfoList(set);
                return Fail("cannot register the device");
            }
        } else if (GetLastError() != ERROR_DEVINST_ALREADY_EXISTS) {
            SetupDiDestroyDeviceInfoList(set);
            return Fail("cannot create the device");
        }
        SetupDiDestroyDeviceInfoList(set);
        BOOL reboot = FALSE;
        if (!UpdateDriverForPlugAndPlayDevicesW(nullptr, device.hardwareId, inf.c_str(),
                                                INSTALLFLAG_FORCE, &reboot)) {
            return Fail("cannot install the driver for the device");
        }
    }
    return 0;
}

// Lists root-enumerated devices of every class, collects those whose hardware id starts with
// VentrioVirtualMouse\, and removes them. The firmware process is not touched, so the mouse's
// memory stays.
int Unplug() {
    HDEVINFO set = SetupDiGetClassDevsW(nullptr, L"ROOT", nullptr, DIGCF_ALLCLASSES);
    if (set == INVALID_HANDLE_VALUE) {
        return Fail("cannot list the devices");
    }
    SP_DEVINFO_DATA data{};
    data.cbSize = sizeof(data);
    std::vector<SP_DEVINFO_DATA> ours;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &data); ++i) {
        wchar_t id[256] = {};
        // The buffer starts zeroed and four bytes are held back, so the id is always terminated
        // even when the property fills the rest.
        if (SetupDiGetDeviceRegistryPropertyW(set, &data, SPDRP_HARDWAREID, nullptr,
                                              reinterpret_cast<BYTE*>(id), sizeof(id) - 4,
                                              nullptr) &&
            std::wstring(id).starts_with(L"VentrioVirtualMouse\\")) {
            ours.push_back(data);
        }
    }
    for (SP_DEVINFO_DATA& device : ours) {
        SetupDiCallClassInstaller(DIF_REMOVE, set, &device);
    }
    SetupDiDestroyDeviceInfoList(set);
    return 0;
}

// Joins the words into one list of bytes, two hex digits per byte; for example "0a ff01" gives
// {0x0a, 0xff, 0x01}. An odd-length word or a pair that does not parse in full rejects the whole
// input.
std::optional<std::vector<uint8_t>> ParseHex(int count, wchar_t** words) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        std::wstring word = words[i];
        if (word.size() % 2 != 0) {
            return std::nullopt;
        }
        for (size_t j = 0; j < word.size(); j += 2) {
            wchar_t* end = nullptr;
            const std::wstring pair = word.substr(j, 2);
            const unsigned long value = std::wcstoul(pair.c_str(), &end, 16);
            if (end != pair.c_str() + 2) {
                return std::nullopt;
            }
            bytes.push_back(static_cast<uint8_t>(value));
        }
    }
    // An event must hold between 1 and 64 bytes.
    if (bytes.empty() || bytes.size() > 64) {
        return std::nullopt;
    }
    return bytes;
}

// ---- The firmware

class Firmware {
  public:
    // Opens one input handle on the mouse when constructed. ReadEvent uses it for the whole life
    // of the firmware.
    Firmware(std::shared_ptr<SimulatedMouse> mouse, std::optional<std::filesystem::path> reportLog)
        : m_mouse(std::move(mouse)),
          m_events(m_mouse->OpenInputHandle()),
          m_reportLog(std::move(reportLog)) {}

    // Serves one connection: one request, one reply. False when the firmware is to end.
    bool Serve(HANDLE pipe) {
        // Sized for the 4-byte header plus the largest message. A read that fails or is shorter
        // than the header is ignored, and serving goes on.
        std::vector<uint8_t> request(4 + VMOUSE_MAX_MESSAGE);
        DWORD read = 0;
        if (!ReadFile(pipe, request.data(), static_cast<DWORD>(request.size()), &read, nullptr) ||
            read < 4) {
            return true;
        }
        const uint8_t operation = request[0];
        const uint8_t interface = request[1];
        // As in Exchange, the declared length is clamped to the bytes actually read.
        const size_t length = std::min<size_t>(request[2] | (request[3] << 8), read - 4);
        const std::span<const uint8_t> data(request.data() + 4, length);
        Reply reply = Answer(operation, interface, data);
        // For the two read operations the report logged is the reply's data; for every other
        // operation it is the request's payload.
        LogReport(operation, reply.status,
                  operation == VMOUSE_GET_FEATURE || operation == VMOUSE_READ_INPUT
                      ? std::span<const uint8_t>(reply.data)
                      : data);
        // Framed the same way Exchange parses it: status, then a 16-bit little-endian length, then
        // the data.
        std::vector<uint8_t> answer = {reply.status, static_cast<uint8_t>(reply.data.size() & 0xFF),
                                       static_cast<uint8_t>(reply.data.size() >> 8)};
        answer.insert(answer.end(), reply.data.begin(), reply.data.end());
        DWORD written = 0;
        WriteFile(pipe, answer.data(), static_cast<DWORD>(answer.size()), &written, nullptr);
        // Flushing waits until the client has read the answer, so the disconnect that follows does
        // not throw it away.
        FlushFileBuffers(pipe);
        // A quit request is still answered before the firmware ends.
        return operation != VMOUSE_QUIT;
    }

  private:
    // "set-feature 0080000000000000007f", as ventrioctl names the reports.
    void LogReport(uint8_t operation, uint8_t status, std::span<const uint8_t> report) {
        // Only the four report operations are logged. Send-event, dump and quit are not, and
        // neither is a read that timed out with no data.
        const char* name = operation == VMOUSE_SET_FEATURE    ? "set-feature"
                           : operation == VMOUSE_GET_FEATURE  ? "get-feature"
                           : operation == VMOUSE_WRITE_OUTPUT ? "write"
                           : operation == VMOUSE_READ_INPUT   ? "read"
                                                              : nullptr;
        if (!m_reportLog || name == nullptr || status == VMOUSE_NO_DATA) {
            return;
        }
        std::string line = status == VMOUSE_OK ? "" : "refused ";
        line += name;
        line += ' ';
        for (uint8_t byte : report) {
            char hex[3];
            std::snprintf(hex, sizeof(hex), "%02x", byte);
            line += hex;
        }
        line += '\n';
        // Connections are served on separate threads, so two lines could otherwise be appended at
        // once.
        std::lock_guard lock(m_logMutex);
        // The log is opened in append mode for each line and closed again straight after.
        if (FILE* file = _wfopen(m_reportLog->c_str(), L"ab")) {
            std::fwrite(line.data(), 1, line.size(), file);
            std::fclose(file);
        }
    }

    Reply Answer(uint8_t operation, uint8_t interface, std::span<const uint8_t> data) {
        Reply reply;
        reply.status = VMOUSE_OK;
        const uint64_t generation = m_mouse->Generation();
        switch (operation) {
            case VMOUSE_SET_FEATURE:
                reply.status = m_mouse->SetFeature(generation, data) ? VMOUSE_OK : VMOUSE_FAILED;
                break;
            case VMOUSE_GET_FEATURE: {
                // A 9-byte zeroed buffer is filled by GetFeature and returned whole, even when the
                // call fails.
                std::vector<uint8_t> report(9, 0);
                reply.status = m_mouse->GetFeature(generation, report) ? VMOUSE_OK : VMOUSE_FAILED;
                reply.data = report;
                break;
            }
            case VMOUSE_WRITE_OUTPUT:
                reply.status = m_mouse->WriteOutput(generation, data) ? VMOUSE_OK : VMOUSE_FAILED;
                break;
            case VMOUSE_READ_INPUT:
                // The interface byte chooses between the vendor input interface and the command
                // interface.
                reply = interface == VMOUSE_EVENT_INTERFACE ? ReadEvent() : ReadCommand();
                break;
            case VMOUSE_SEND_EVENT:
                // Queuing always succeeds, so the status stays OK.
                m_mouse->QueueEventReport({data.begin(), data.end()});
                break;
            case VMOUSE_DUMP: {
                const std::string json = ventrio::SimStateToJson(m_mouse->State());
                reply.data.assign(json.begin(), json.end());
                break;
            }
            case VMOUSE_QUIT:
                break;
            default:
                reply.status = VMOUSE_FAILED;
                break;
        }
        return reply;
    }

    // Polls ReadInput about once a millisecond until VMOUSE_READ_WAIT_MS has passed, and returns
    // only the bytes read. The do-while makes at least one attempt. When nothing arrives the
    // status is NO_DATA.
    Reply ReadCommand() {
        Reply reply;
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(VMOUSE_READ_WAIT_MS);
        std::vector<uint8_t> report(65, 0);
        do {
            if (const auto bytes = m_mouse->ReadInput(m_mouse->Generation(), report)) {
                reply.status = VMOUSE_OK;
                reply.data.assign(report.begin(),
                                  report.begin() + static_cast<std::ptrdiff_t>(*bytes));
                return reply;
            }
            Sleep(1);
        } while (std::chrono::steady_clock::now() < until);
        reply.status = VMOUSE_NO_DATA;
        return reply;
    }

    // One read stays started across requests, as the class driver keeps one outstanding.
    Reply ReadEvent() {
        // If a request times out while its read is still pending, m_eventReadStarted stays true,
        // and the next request goes on checking that same read. A new read starts only after a
        // completion or a failure. With no input handle, or when a read cannot start, the reply is
        // NO_DATA.
        Reply reply;
        reply.status = VMOUSE_NO_DATA;
        // The lock keeps one request at a time checking the shared read and its buffer.
        std::lock_guard lock(m_eventMutex);
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(VMOUSE_READ_WAIT_MS);
        if (!m_eventReadStarted) {
            m_eventBuffer.assign(64, 0);
            m_eventReadStarted = m_events && m_events->StartRead(m_eventBuffer, m_eventSignal);
        }
        while (m_eventReadStarted) {
            const ventrio::HidReadResult result = m_events->CheckRead();
            if (result.status == ventrio::HidReadStatus::Completed) {
                m_eventReadStarted = false;
                reply.status = VMOUSE_OK;
                reply.data.assign(
                    m_eventBuffer.begin(),
                    m_eventBuffer.begin() + static_cast<std::ptrdiff_t>(result.bytes));
                break;
            }
            if (result.status != ventrio::HidReadStatus::Pending) {
                m_eventReadStarted = false;
                break;
            }
            if (std::chrono::steady_clock::now() >= until) {
                break;
            }
            Sleep(1);
        }
        return reply;
    }

    std::shared_ptr<SimulatedMouse> m_mouse;
    std::shared_ptr<ventrio::HidInputInterface> m_events;
    std::optional<std::filesystem::path> m_reportLog;
    std::mutex m_logMutex;
    std::mutex m_eventMutex;
    // Passed to StartRead together with the buffer.
    ventrio::ManualResetEvent m_eventSignal;
    // The target of the started read; it is reassigned only while no read is started.
    std::vector<uint8_t> m_eventBuffer;
    bool m_eventReadStarted = false;
};

// Starts from the factory state unless the file exists, and exits with 1 when the file cannot be
// loaded. With a state file, every change of the mouse's state is saved to it, and the starting
// state is saved at once, so the file exists even for a factory mouse.
int Serve(const std::optional<std::wstring>& stateFile) {
    ventrio::SimState state = ventrio::FactorySimState();
    if (stateFile && std::filesystem::exists(*stateFile)) {
        std::string error;
        const std::optional<ventrio::SimState> loaded =
            ventrio::LoadSimStateFile(*stateFile, error);
        if (!loaded) {
            std::fprintf(stderr, "virtual-mouse: %s\n", error.c_str());
            return 1;
        }
        state = *loaded;
    }
    auto mouse = std::make_shared<SimulatedMouse>(state);
    if (stateFile) {
        mouse->SetStateListener(
            [file = std::filesystem::path(*stateFile)](const ventrio::SimState& changed) {
                std::string error;
                ventrio::SaveSimStateFile(file, changed, error);
            });
        std::string error;
        ventrio::SaveSimStateFile(*stateFile, state, error);
    }
    std::optional<std::filesystem::path> reportLog;
    if (stateFile) {
        // The report log lies beside the state file, named FILE.reports.
        reportLog = std::filesystem::path(*stateFile + L".reports");
    }
    Firmware firmware(mouse, reportLog);
    // Each connection gets its own pipe instance and a detached thread. The loop then creates the
    // next instance at once, so one interface can connect while a read on the other is still
    // waiting.
    std::atomic<bool> running = true;
    while (running) {
        HANDLE pipe = CreateNamedPipeW(VMOUSE_PIPE_NAME, PIPE_ACCESS_DUPLEX,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                       PIPE_UNLIMITED_INSTANCES, 4 + VMOUSE_MAX_MESSAGE,
                                       4 + VMOUSE_MAX_MESSAGE, 0, nullptr);
        if (pipe == INVALID_HANDLE_VALUE) {
            return Fail("cannot create the firmware's pipe");
        }
        // ERROR_PIPE_CONNECTED means a client connected between the create and connect calls,
        // which is success. Any other failure closes the instance and tries again.
        if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) {
            CloseHandle(pipe);
            continue;
        }
        // A read waits up to a tenth of a second; the other interface must not wait behind it.
        std::thread([&firmware, &running, pipe] {
            if (!firmware.Serve(pipe)) {
                running = false;
                // A quit request ends the whole process, including every other serving thread.
                ExitProcess(0);
            }
            DisconnectNamedPipe(pipe);
            CloseHandle(pipe);
        }).detach();
    }
    return 0;
}

// Exit code 2 means bad usage. serve is left out of the message because StartFirmware is what runs
// it.
int Usage() {
    std::fprintf(stderr,
                 "usage: virtual-mouse install | plug [--state FILE] | unplug | event HEX... | "
                 "dump\n");
    return 2;
}

}  // namespace

// plug and serve accept either no options or exactly "--state FILE", and any other count is bad
// usage. install, unplug and dump take no further arguments, and event takes one or more hex
// words.
int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::wstring command = argv[1];
    std::optional<std::wstring> stateFile;
    if ((command == L"plug" || command == L"serve") && argc == 4 &&
        std::wstring(argv[2]) == L"--state") {
        stateFile = argv[3];
    } else if ((command == L"plug" || command == L"serve") && argc != 2) {
        return Usage();
    }
    if (command == L"install" && argc == 2) {
        return Install();
    }
    if (command == L"plug") {
        return Plug(stateFile);
    }
    if (command == L"serve") {
        return Serve(stateFile);
    }
    if (command == L"unplug" && argc == 2) {
        return Unplug();
    }
    if (command == L"event") {
        const auto bytes = ParseHex(argc - 2, argv + 2);
        if (!bytes) {
            return Usage();
        }
        const auto reply = Exchange(VMOUSE_SEND_EVENT, *bytes);
        // Both no answer and a status other than OK give the same failure message.
        return reply && reply->status == VMOUSE_OK ? 0 : Fail("the mouse is not running");
    }
    if (command == L"dump" && argc == 2) {
        const auto reply = Exchange(VMOUSE_DUMP);
        if (!reply) {
            return Fail("the mouse is not running");
        }
        // The dump is the mouse's state as JSON, written as received and followed by a newline.
        std::fwrite(reply->data.data(), 1, reply->data.size(), stdout);
        std::fputs("\n", stdout);
        return 0;
    }
    return Usage();
}
