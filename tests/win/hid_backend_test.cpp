// The Win32 HID backend and pointer settings as far as Wine can show them, and the simulated
// mouse built for Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

#include "config/pointer_conversion.h"
#include "device/device_link.h"
#include "device/input_report_reader.h"
#include "platform/clock.h"
#include "platform/trace.h"
#include "platform/win/hid_backend_win.h"
#include "platform/win/pointer_settings_win.h"
#include "sim/sim_hid_backend.h"

namespace ventrio {
namespace {

// On a machine with no matching mouse, the system backend finds nothing: FindDevice returns 0,
// neither interface opens, and the trace has neither the search message nor any failure.
TEST(HidBackendWin, FindDeviceWithoutTheMouseReturnsZeroAndTracesNothingWrong) {
    const auto backend = CreateSystemHidBackend();
    FakeClock clock;
    DeviceLink link(*backend, clock);
    TraceCapture trace;
    EXPECT_EQ(link.FindDevice(), 0);
    EXPECT_EQ(link.DevicePresent(), 0);
    EXPECT_FALSE(link.HasCommandInterface());
    EXPECT_FALSE(link.HasInputInterface());
    EXPECT_EQ(trace.Text().find("Find our hid device"), std::string::npos) << trace.Text();
    EXPECT_EQ(trace.Text().find("failed"), std::string::npos) << trace.Text();

    // Commands without a mouse fail quietly and read zeros.
    EXPECT_EQ(link.ReadFirmwareVersion(), (std::array<uint8_t, 2>{0, 0}));
    // With no command interface, the bank read also comes back as 0 instead of failing loudly.
    EXPECT_EQ(link.ReadBank(), 0);
}

// Walks the system's interface list, stopping at 1000 entries. The first index that is not Found
// must report NoMoreItems, so an enumeration error fails here instead of passing as a short list.
TEST(HidBackendWin, EveryListedInterfaceHasAPath) {
    const auto backend = CreateSystemHidBackend();
    const auto list = backend->ListInterfaces();
    ASSERT_TRUE(list);
    uint32_t index = 0;
    for (; index < 1000 && list->Enumerate(index) == HidEnumResult::Found; ++index) {
        const auto path = list->DevicePath(index);
        ASSERT_TRUE(path);
        EXPECT_FALSE(path->empty());
    }
    EXPECT_EQ(list->Enumerate(index), HidEnumResult::NoMoreItems);
    // A well-formed interface path with no device behind it must give an empty result rather than
    // an open probe.
    EXPECT_FALSE(
        backend->OpenProbe(R"(\\?\hid#no_such_device#0#{4d1e55b2-f16f-11cf-88cb-001111000030})"));
}

TEST(HidBackendWin, ReaderWaitsOnTheSystemEventAndStops) {
    const auto backend = CreateSystemHidBackend();
    FakeClock clock;
    DeviceLink link(*backend, clock);
    ASSERT_TRUE(link.CreateReaderEvent());
    std::atomic<int> events{0};
    InputReportReader reader(link, [&](uint8_t, uint8_t) { ++events; });
    reader.Resume();
    // The sleeps give the reader thread time to reach its wait before the event is signalled and
    // before Stop.
    Sleep(20);
    link.SetDevicePresent(1);  // wakes it; without an input interface it waits again
    Sleep(20);
    // Stop must return even though the thread is parked on the event. No callback may have run,
    // since there was no input interface to read a report from.
    reader.Stop();
    EXPECT_EQ(events.load(), 0);
}

// The same DeviceLink and InputReportReader run over the simulated backend: a queued mouse event
// must reach the callback, and a settings read must mirror the simulated bank.
TEST(HidBackendWin, TheSimulatedMouseWorksBehindTheSameSeam) {
    auto mouse = std::make_shared<SimulatedMouse>();
    SimHidBackend backend(mouse);
    FakeClock clock;
    DeviceLink link(backend, clock);
    ConfigRecord working;
    ASSERT_TRUE(FindDeviceAtStartup(link, working));
    ASSERT_TRUE(link.CreateReaderEvent());
    // Manual-reset and initially unsignalled. If the callback signals it before the wait begins,
    // the wait below still sees it.
    HANDLE delivered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> code{0};
    InputReportReader reader(link, [&](uint8_t c, uint8_t) {
        code = c;
        SetEvent(delivered);
    });
    reader.Resume();
    mouse->QueueEvent(2, 3);
    // The 5 s bound keeps a lost report from hanging the test.
    EXPECT_EQ(WaitForSingleObject(delivered, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(code.load(), 2);
    reader.Stop();
    CloseHandle(delivered);

    link.ReadSettingsPage();
    const SimArea page = mouse->State().banks[0].settingsPage;
    // After the read, the link's image of the settings page must match bank 0's page in the
    // simulated mouse, byte for byte.
    EXPECT_TRUE(std::equal(page.begin(), page.end(), link.Image().SettingsPage().begin()));
}

// The two ends of a message pipe: the program's end, opened for overlapped I/O as the backend
// opens the mouse's interfaces, and the far end, where a test plays the mouse.
class PipeEnds {
  public:
    // The name carries the process id and a per-process counter so that pipes never collide. The
    // far end allows one instance in message mode, so each WriteFile arrives as exactly one
    // ReadFile, like one HID report per read.
    PipeEnds() {
        static int count = 0;
        const std::wstring name = L"\\\\.\\pipe\\ventrio-test-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(++count);
        m_far = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX,
                                 PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096,
                                 4096, 0, nullptr);
        // Must come after CreateNamedPipeW, because OPEN_EXISTING fails if the pipe does not exist
        // yet. If the server end failed, this fails too, and Open reports it.
        m_near = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED, nullptr);
        DWORD mode = PIPE_READMODE_MESSAGE;
        // The client end opens in byte read mode, so it is switched to message mode to keep
        // reports whole.
        SetNamedPipeHandleState(m_near, &mode, nullptr, nullptr);
    }
    ~PipeEnds() {
        // Closes whichever ends are still held. TakeNear leaves INVALID_HANDLE_VALUE behind, so a
        // handed-over end is not closed a second time.
        for (const HANDLE handle : {m_near, m_far}) {
            if (handle != INVALID_HANDLE_VALUE) {
                CloseHandle(handle);
            }
        }
    }
    bool Open() const { return m_far != INVALID_HANDLE_VALUE && m_near != INVALID_HANDLE_VALUE; }
    // The program's end, handed over to an interface that closes it.
    HANDLE TakeNear() { return std::exchange(m_near, INVALID_HANDLE_VALUE); }

    // A blocking write on the far end, with no OVERLAPPED. It is true only when the whole report
    // went in.
    bool Send(const std::vector<uint8_t>& report) {
        DWORD written = 0;
        return WriteFile(m_far, report.data(), static_cast<DWORD>(report.size()), &written,
                         nullptr) &&
               written == report.size();
    }
    // A blocking read of one message of up to 256 bytes, trimmed to its length. A failed read
    // gives an empty vector, which no report built by Report equals.
    std::vector<uint8_t> Receive() {
        std::vector<uint8_t> report(256);
        DWORD read = 0;
        if (!ReadFile(m_far, report.data(), static_cast<DWORD>(report.size()), &read, nullptr)) {
            return {};
        }
        report.resize(read);
        return report;
    }

  private:
    HANDLE m_far = INVALID_HANDLE_VALUE;
    HANDLE m_near = INVALID_HANDLE_VALUE;
};

// 65 bytes, with report id 0 in byte 0 and the fill in the other 64. For example, Report(0x42) is
// 0x00 followed by sixty-four 0x42 bytes.
std::vector<uint8_t> Report(uint8_t fill) {
    std::vector<uint8_t> report(65, fill);
    report[0] = 0;
    return report;
}

// The command interface moves each report whole, and a report the mouse never sends ends the
// read after the time limit instead of freezing the user-interface thread; the interface is
// still usable afterwards.
TEST(HidBackendWin, TheCommandInterfaceGivesUpOnAReportThatNeverComes) {
    PipeEnds pipe;
    ASSERT_TRUE(pipe.Open());
    const auto command = CommandInterfaceOverHandle(pipe.TakeNear());

    const std::vector<uint8_t> chunk = Report(0x42);
    EXPECT_TRUE(command->WriteOutput(chunk));
    EXPECT_EQ(pipe.Receive(), chunk);

    std::vector<uint8_t> read(65);
    ASSERT_TRUE(pipe.Send(Report(0x5A)));
    // The mouse's 65-byte report is read whole into the caller's buffer.
    EXPECT_EQ(command->ReadInput(read), 65u);
    EXPECT_EQ(read, Report(0x5A));

    // Nothing is queued this time, so the read must give up after about kCommandTransferLimitMs.
    // The lower bound allows 50 ms of timer slack; the upper bound allows for the cancel limit
    // plus one second.
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(command->ReadInput(read), std::nullopt);
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, kCommandTransferLimitMs - 50);
    EXPECT_LT(waited, kCommandTransferLimitMs + kCancelLimitMs + 1000);

    // A report sent after the timeout still arrives whole. The abandoned read neither consumed it
    // nor left the interface stuck.
    ASSERT_TRUE(pipe.Send(Report(0x66)));
    EXPECT_EQ(command->ReadInput(read), 65u);
    EXPECT_EQ(read, Report(0x66));
}

// A cancelled event read hands the reader's buffer back at once; a completed one fills it.
TEST(HidBackendWin, TheInputInterfaceCancelsAndCompletesReads) {
    PipeEnds pipe;
    ASSERT_TRUE(pipe.Open());
    const auto input = InputInterfaceOverHandle(pipe.TakeNear());
    // The event comes from a separate system backend instance; the test uses only its Wait.
    const auto event = CreateSystemHidBackend()->CreateReaderEvent();
    ASSERT_TRUE(event);

    std::vector<uint8_t> buffer(8, 0xEE);
    ASSERT_TRUE(input->StartRead(buffer, *event));
    // Nothing has been sent yet, so the first read stays pending. Cancelling it must leave the
    // 0xEE fill untouched.
    EXPECT_EQ(input->CheckRead().status, HidReadStatus::Pending);
    EXPECT_EQ(input->CancelRead().status, HidReadStatus::Cancelled);
    EXPECT_EQ(buffer, std::vector<uint8_t>(8, 0xEE));

    ASSERT_TRUE(input->StartRead(buffer, *event));
    const std::vector<uint8_t> report = {0x06, 0x07, 0x02, 0x03, 0, 0, 0, 0};
    ASSERT_TRUE(pipe.Send(report));
    // The read signals the event it was started with. CheckRead then reports all 8 bytes, already
    // copied into the caller's buffer.
    event->Wait();
    const HidReadResult result = input->CheckRead();
    EXPECT_EQ(result.status, HidReadStatus::Completed);
    EXPECT_EQ(result.bytes, 8u);
    EXPECT_EQ(buffer, report);
}

// A driver that never finishes a cancelled request: the wait for it ends all the same.
TEST(HidBackendWin, TheWaitForACancelledRequestIsBounded) {
    OVERLAPPED request{};
    // STATUS_PENDING in Internal is what the system keeps in an OVERLAPPED while a request is
    // unfinished. The wait must therefore give up at its 100 ms limit; the 90 ms lower bound
    // allows for tick resolution.
    request.Internal = STATUS_PENDING;
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(WaitUntilFinished(request, 100));
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, 90u);
    EXPECT_LT(waited, 1000u);
    // Internal set to 0, the success status, reads as finished, so the same call now returns true.
    request.Internal = 0;
    EXPECT_TRUE(WaitUntilFinished(request, 100));
}

// Wine's ntdll exports wine_get_version and the system's own does not, so the export's presence
// tells the two apart.
bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Snapshots the four pointer settings the test changes and puts them back on destruction, so the
// desktop is left as found. The member defaults stand in if a read fails.
class SavedPointerSettings {
  public:
    SavedPointerSettings() {
        SystemParametersInfoW(SPI_GETMOUSE, 0, m_mouse, 0);
        SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &m_speed, 0);
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &m_lines, 0);
        m_doubleClick = GetDoubleClickTime();
    }
    ~SavedPointerSettings() {
        SystemParametersInfoW(SPI_SETMOUSE, 0, m_mouse, 0);
        // SPI_SETMOUSESPEED takes the speed in the pointer parameter itself rather than through a
        // pointer, hence the cast.
        SystemParametersInfoW(SPI_SETMOUSESPEED, 0,
                              reinterpret_cast<void*>(static_cast<intptr_t>(m_speed)), 0);
        // Wheel lines and double-click time are passed in uiParam. Only the double-click restore
        // is written to the user profile.
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, m_lines, nullptr, 0);
        SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, m_doubleClick, nullptr, SPIF_UPDATEINIFILE);
    }

  private:
    int m_mouse[3] = {};
    int m_speed = 10;
    UINT m_lines = 3;
    UINT m_doubleClick = 500;
};

TEST(PointerSettingsWin, HandsEachSettingToTheSystem) {
    SavedPointerSettings saved;
    ConfigRecord record;
    // These settings should come out as mouse values 6, 10 and 1, speed 6, seven wheel lines and
    // 760 ms double-click time.
    record[rec::kEnhancePrecision] = 1;
    record[rec::kPointerSpeed] = 4;
    record[rec::kScrollLines] = 7;
    record[rec::kDoubleClickSpeed] = 3;
    const auto system = CreateSystemPointerSettings();
    TraceCapture trace;
    ApplyPointerSettings(record, *system);
    // An empty trace means the conversion and the four system calls traced nothing.
    EXPECT_EQ(trace.Text(), "");

    int mouse[3] = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0));
    EXPECT_EQ(mouse[0], 6);
    EXPECT_EQ(mouse[1], 10);
    EXPECT_EQ(mouse[2], 1);
    int speed = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &speed, 0));
    // Wine takes the speed but keeps 0 whatever it is given.
    if (!RunningUnderWine()) {
        EXPECT_EQ(speed, 6);
    }
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 7u);
    EXPECT_EQ(GetDoubleClickTime(), 760u);

    // Turning precision off clears the acceleration entry. Page scroll replaces the seven lines
    // with WHEEL_PAGESCROLL.
    record[rec::kEnhancePrecision] = 0;
    record[rec::kPageScroll] = 1;
    ApplyPointerSettings(record, *system);
    EXPECT_EQ(trace.Text(), "");
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0));
    EXPECT_EQ(mouse[2], 0);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, WHEEL_PAGESCROLL);
}

}  // namespace
}  // namespace ventrio
