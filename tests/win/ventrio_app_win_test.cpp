// The program's start-up and lifetime: the real program for the single instance and the start
// without a mouse, the main window itself for what its messages do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/win/ventrio_dlg.h"
#include "config/config_files.h"
#include "macro/macro_encoder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/trace.h"
#include "platform/win/device_broadcast.h"
#include "platform/win/private_messages.h"
#include "platform/win/screen_capture.h"
#include "platform/win/wide_text.h"
#include "sim/sim_hid_backend.h"
#include "sim/simulated_mouse.h"
#include "skin/win/marker.h"
#include "skin/win/skin_image.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

using test::PumpMessages;
using test::PumpUntil;

class Process {
  public:
    explicit Process(const std::filesystem::path& program) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        const std::wstring folder = program.parent_path().wstring();
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder.c_str(), &startup, &m_info)) {
            m_started = true;
        }
    }
    ~Process() {
        if (m_started) {
            if (Running()) {
                TerminateProcess(m_info.hProcess, 99);
                WaitForSingleObject(m_info.hProcess, 5000);
            }
            CloseHandle(m_info.hThread);
            CloseHandle(m_info.hProcess);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_started; }
    DWORD Id() const { return m_info.dwProcessId; }
    bool Running() const { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT; }
    bool WaitForExit(DWORD milliseconds) const {
        return WaitForSingleObject(m_info.hProcess, milliseconds) == WAIT_OBJECT_0;
    }
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(m_info.hProcess, &code);
        return code;
    }

  private:
    PROCESS_INFORMATION m_info{};
    bool m_started = false;
};

struct WindowSearch {
    DWORD process;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.process && (!search.visibleOnly || IsWindowVisible(window))) {
        search.found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD process, bool visibleOnly) {
    WindowSearch search{process, visibleOnly, {}};
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The main window of a process, once its title is set (after the splash).
HWND MainWindowOf(DWORD process) {
    const std::wstring title = Widen(kProductTitle);
    for (HWND window : TopLevelWindows(process, false)) {
        wchar_t text[64] = {};
        GetWindowTextW(window, text, 64);
        if (title == text) {
            return window;
        }
    }
    return nullptr;
}

TEST(VentrioAppWin, ASecondStartEndsSilentlyWhileTheFirstRunsHiddenWithoutAMouse) {
    // The real program: Wine has no such mouse to offer.
    const std::filesystem::path program = ExecutableFolder() / L"ventrio.exe";
    ASSERT_TRUE(FileExists(program));
    Process first(program);
    ASSERT_TRUE(first.Started());
    HWND main = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (main = MainWindowOf(first.Id())) != nullptr; }, 20000))
        << "the first instance never brought up its main window";

    // No mouse: the window hides itself during its first non-client paints and stays hidden.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(main); }, 5000));
    PumpMessages(300);
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_TRUE(TopLevelWindows(first.Id(), true).empty()) << "something of it is on screen";

    Process second(program);
    ASSERT_TRUE(second.Started());
    bool showedSomething = false;
    const bool ended = PumpUntil(
        [&] {
            showedSomething = showedSomething || !TopLevelWindows(second.Id(), true).empty();
            return !second.Running();
        },
        2500);
    EXPECT_TRUE(ended) << "the second instance kept running";
    EXPECT_FALSE(showedSomething) << "the second instance showed a window";
    if (ended) {
        EXPECT_EQ(second.ExitCode(), 0u);
    }
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(IsWindow(main));

    // The cancel command (the tray menu's "Exit") ends the program.
    PostMessageW(main, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(first.WaitForExit(5000));
    EXPECT_EQ(first.ExitCode(), 0u);
}

// A fake clock that, inside the first pause after it is armed, does what a message sent from
// another thread would do then: the program's clock lets such messages in while it waits.
class InterruptedClock final : public Clock {
  public:
    void Sleep(uint32_t milliseconds) override {
        m_clock.Sleep(milliseconds);
        if (auto interrupt = std::exchange(interruptNextPause, nullptr)) {
            interrupt();
        }
    }
    uint32_t TickCount() override { return m_clock.TickCount(); }

    std::function<void()> interruptNextPause;

  private:
    FakeClock m_clock;
};

// The splash of the main windows these tests make: the real program's three seconds are kept by
// the test that starts ventrio.exe itself, and by the splash's own test.
constexpr UINT kShortSplashMs = 100;

// The main window as the program builds it, with the generated data set of the build folder and
// the simulated mouse plugged in.
class MainWindowTest : public ::testing::Test {
  protected:
    // The reports the mouse received whose command block starts with `code` (and `first`).
    size_t CommandsSent(uint8_t code, std::optional<uint8_t> first = std::nullopt) const {
        size_t count = 0;
        for (const SimReport& report : mouse->ReportLog()) {
            if (report.op == SimReport::Op::SetFeature && report.data.size() > 2 &&
                report.data[1] == code && (!first || report.data[2] == *first)) {
                ++count;
            }
        }
        return count;
    }

    // Creates the window and shows it in front, the pointer away from it; its handle.
    HWND CreateShownAtRest() {
        EXPECT_TRUE(dialog.Create(nullptr));
        HWND window = dialog.Handle();
        SetCursorPos(0, 0);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        PumpMessages(300);
        return window;
    }

    // A click on one of the window's controls, as the control reports it.
    void Click(MainControl control) {
        SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                     reinterpret_cast<LPARAM>(dialog.Control(control)));
    }

    std::shared_ptr<SimulatedMouse> mouse = std::make_shared<SimulatedMouse>();
    SimHidBackend hid{mouse};
    InterruptedClock clock;
    DeviceLink link{hid, clock};
    ConfigState config;
    ConfigFiles files{config, ExecutableFolder(), RebuildMacroAreaFromStore};
    Localisation localisation;
    RecordingShell shell;
    SkinImageCache images;
    RecordingPointerSettings pointer;
    test::NoColourChooser colours;
    CVentrioDlg dialog{MainWindowServices{config, files, localisation, shell, link, images, pointer,
                                          colours, nullptr, kShortSplashMs}};
};

void MakeVisibleWithoutPainting(HWND window) {
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_VISIBLE);
}

TEST_F(MainWindowTest, WithoutAMouseItHidesDuringItsFirstTwoNonClientPaints) {
    mouse->Unplug();
    TraceCapture trace;
    ASSERT_TRUE(dialog.Create(nullptr));
    ASSERT_TRUE(dialog.Initialised());
    HWND window = dialog.Handle();
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    EXPECT_EQ(Narrow(title), kProductTitle);

    // The files, the backup, the language and the labels were loaded on the way.
    EXPECT_FALSE(config.configFile.empty());
    EXPECT_EQ(config.backup, config.working);
    EXPECT_EQ(config.labelSection, localisation.texts.Text(0));
    EXPECT_EQ(localisation.dpiLabels[2], localisation.texts.Text(42));
    EXPECT_FALSE(dialog.TrayIconShown());
    // The two firmware reads went to a mouse that is not there: all-zero replies, no message.
    EXPECT_EQ(trace.Text().find("SetFunctionOption"), std::string::npos) << trace.Text();
    const std::string zeroVersion = "FW version:00-00\n";
    EXPECT_NE(trace.Text().find(zeroVersion), trace.Text().rfind(zeroVersion)) << trace.Text();
    EXPECT_TRUE(mouse->ReportLog().empty());

    for (int paint = 1; paint <= 2; ++paint) {
        MakeVisibleWithoutPainting(window);
        SendMessageW(window, WM_NCPAINT, 1, 0);
        EXPECT_FALSE(IsWindowVisible(window)) << "non-client paint " << paint;
    }
    MakeVisibleWithoutPainting(window);
    SendMessageW(window, WM_NCPAINT, 1, 0);
    EXPECT_TRUE(IsWindowVisible(window)) << "the third non-client paint hid the window too";
    EXPECT_EQ(dialog.NoDeviceHidesLeft(), 0);
}

TEST_F(MainWindowTest, WithTheMouseItSendsTheFunctionOptionTwiceAndReadsTheFirmwareTwice) {
    TraceCapture trace;
    ASSERT_TRUE(dialog.Create(nullptr));
    ASSERT_TRUE(dialog.Initialised());
    EXPECT_EQ(link.DevicePresent(), 1);
    EXPECT_EQ(CommandsSent(0x01, 0x7C), 2u);
    EXPECT_EQ(CommandsSent(0x80), 2u);
    const std::string text = trace.Text();
    const std::string option = "SetFunctionOption:7c-00\n";
    const std::string firmware = "FW version:";
    EXPECT_NE(text.find(option), text.rfind(option)) << text;
    EXPECT_NE(text.find(firmware), text.rfind(firmware)) << text;
    EXPECT_TRUE(dialog.TrayIconShown());

    // A mouse at start-up keeps the window from hiding itself.
    HWND window = dialog.Handle();
    MakeVisibleWithoutPainting(window);
    SendMessageW(window, WM_NCPAINT, 1, 0);
    EXPECT_TRUE(IsWindowVisible(window));
}

// When the shell makes its notification area anew (Explorer restarted), the icons added before are
// gone: the window adds its own again while a mouse is present, and not without one.
TEST_F(MainWindowTest, ANewNotificationAreaGetsTheIconAgain) {
    ASSERT_TRUE(dialog.Create(nullptr));
    ASSERT_TRUE(dialog.TrayIconShown());
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = dialog.Handle();
    icon.uID = CVentrioDlg::kTrayIconId;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &icon)) << "the icon should be gone";

    SendMessageW(dialog.Handle(), taskbarCreated, 0, 0);
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &icon)) << "the icon did not come back";
    EXPECT_TRUE(dialog.TrayIconShown());

    HWND window = dialog.Handle();
    mouse->SetPlugListener([window](bool plugged, const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            SendDeviceInterfaceBroadcast(
                window, plugged ? HidInterfaceChange::Arrival : HidInterfaceChange::Removal, path);
        }
    });
    mouse->Unplug();
    ASSERT_FALSE(dialog.TrayIconShown());
    SendMessageW(dialog.Handle(), taskbarCreated, 0, 0);
    EXPECT_FALSE(dialog.TrayIconShown());
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &icon));
}

TEST_F(MainWindowTest, FollowsTheMouseOutAndBackInAndHearsItsEvents) {
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND window = dialog.Handle();
    mouse->SetPlugListener([window](bool plugged, const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            SendDeviceInterfaceBroadcast(
                window, plugged ? HidInterfaceChange::Arrival : HidInterfaceChange::Removal, path);
        }
    });
    ShowWindow(window, SW_SHOW);
    PumpMessages(100);

    TraceCapture trace;
    mouse->Unplug();
    EXPECT_EQ(link.DevicePresent(), 0);
    EXPECT_FALSE(IsWindowVisible(window)) << "pulling the mouse out hides the window";
    EXPECT_FALSE(dialog.TrayIconShown());
    EXPECT_NE(trace.Text().find("The system did not detect the gaming mouse."), std::string::npos);

    trace.Clear();
    mouse->Plug();
    EXPECT_EQ(link.DevicePresent(), 1) << trace.Text();
    EXPECT_TRUE(dialog.TrayIconShown());
    EXPECT_FALSE(IsWindowVisible(window)) << "an arrival adds the tray icon, it shows no window";

    // A DPI switch to stage 1 on the mouse: the reader hands it to the window, which reads the
    // bank and the settings page before the balloon.
    mouse->ClearReportLog();
    mouse->QueueEvent(1, 1);
    EXPECT_TRUE(PumpUntil([&] { return CommandsSent(0x8C) == 1; }, 3000))
        << "the event never reached the window";
    EXPECT_EQ(CommandsSent(0x82), 1u);

    // Stage 3 asks for nothing from the mouse.
    mouse->ClearReportLog();
    mouse->QueueEvent(2, 3);
    mouse->QueueEvent(9, 4);
    PumpMessages(300);
    EXPECT_TRUE(mouse->ReportLog().empty());
}

// What the reader and the system send the window while Apply waits out one of the mouse's pauses
// (a DPI switch on the mouse, the mouse's interfaces announced again) waits for the upload: the
// mouse receives the whole upload as without them, then the event's reads.
TEST_F(MainWindowTest, DeviceMessagesDuringApplyWaitForTheUploadToEnd) {
    const test::TempFolder folder;
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND window = dialog.Handle();
    config.configFile = folder.Path() / L"config0.bin";
    config.labelFile = folder.Path() / L"str0.ini";
    const auto apply = [&] {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                     reinterpret_cast<LPARAM>(dialog.Control(MainControl::Apply)));
    };
    const auto sent = [&] {
        std::vector<SimReport> reports;
        for (const SimReport& report : mouse->ReportLog()) {
            if (report.op == SimReport::Op::SetFeature || report.op == SimReport::Op::Write) {
                reports.push_back(report);
            }
        }
        return reports;
    };
    mouse->ClearReportLog();
    apply();
    const std::vector<SimReport> upload = sent();
    ASSERT_GT(upload.size(), 10u);

    mouse->ClearReportLog();
    bool interrupted = false;
    clock.interruptNextPause = [&] {
        interrupted = true;
        SendMessageW(window, WM_DEVICE_EVENT, 1, 1);
        for (const SimInterfaceInfo& device : mouse->Interfaces()) {
            SendDeviceInterfaceBroadcast(window, HidInterfaceChange::Arrival, device.path);
        }
    };
    apply();
    ASSERT_TRUE(interrupted);
    const std::vector<SimReport> withEvent = sent();
    ASSERT_GT(withEvent.size(), upload.size());
    for (size_t i = 0; i < upload.size(); ++i) {
        EXPECT_EQ(withEvent[i].data, upload[i].data) << "report " << i << " of the upload";
    }
    // Then the event's reads (the bank among them) and what the arrivals asked of the mouse.
    const auto after = withEvent.begin() + static_cast<std::ptrdiff_t>(upload.size());
    EXPECT_TRUE(std::any_of(after, withEvent.end(), [](const SimReport& report) {
        return report.data[1] == 0x8C;
    })) << "the event never ran";
    EXPECT_EQ(link.DevicePresent(), 1);
}

TEST_F(MainWindowTest, WithAMouseItPaintsItsBackgroundAndKeepsTheAxisMarkersValues) {
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND window = dialog.Handle();
    const SIZE background = BitmapSize(MakeBaseBitmap("/skins/main.png").Get());
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, background.cx);
    EXPECT_EQ(rect.bottom - rect.top, background.cy);

    TraceCapture trace;
    ShowWindow(window, SW_SHOW);
    PumpMessages(200);
    EXPECT_TRUE(IsWindowVisible(window)) << "hidden although a mouse is present";
    test::SaveScreenshot(window, "main-window");
    EXPECT_NE(trace.Text().find("CVentrioDlg Onpaint:memdc!=Null\n"), std::string::npos);
    // Where no control covers it, the window shows its background picture: a fifth of the
    // window here (a black or white window shows none of it).
    EXPECT_GT(test::ShareShowing(window, MakeBaseBitmap("/skins/main.png").Get()), 0.15);

    // The two axis markers report into record bytes 59 and 60; another id changes neither.
    config.working[rec::kXSensitivity] = 3;
    config.working[rec::kYSensitivity] = 4;
    CDMarker x;
    CDMarker y;
    ASSERT_TRUE(
        x.CreateMarker(RECT{37, 235, 245, 244}, window, CVentrioDlg::kXAxisMarkerId, {1, 11}));
    ASSERT_TRUE(
        y.CreateMarker(RECT{37, 295, 245, 304}, window, CVentrioDlg::kYAxisMarkerId, {1, 11}));
    test::SendMouse(x.Handle(), WM_LBUTTONUP, 104, 4);  // 6
    test::SendMouse(y.Handle(), WM_LBUTTONUP, 208, 4);  // 11
    PumpMessages(50);
    EXPECT_EQ(config.working[rec::kXSensitivity], 6);
    EXPECT_EQ(config.working[rec::kYSensitivity], 11);
    PostMessageW(window, WM_MARKER_POS, 2, 2027);
    PumpMessages(50);
    EXPECT_EQ(config.working[rec::kXSensitivity], 6);
    EXPECT_EQ(config.working[rec::kYSensitivity], 11);
}

std::vector<uint32_t> PaintedPixels(Window& window) {
    const SIZE size = ClientSize(window.Handle());
    BITMAPINFO info = test::TopDownBitmapInfo(size);
    void* bits = nullptr;
    ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ScopedMemoryDc dc(CreateCompatibleDC(nullptr));
    SelectGuard select(dc.Get(), bitmap.Get());
    window.PaintTo(dc.Get());
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    return std::vector<uint32_t>(pixels, pixels + size.cx * size.cy);
}

// The image cache changes how fast the window paints, not what it shows; nor does painting
// again.
TEST_F(MainWindowTest, LooksTheSameWithAndWithoutTheImageCache) {
    ASSERT_TRUE(dialog.Create(nullptr));
    images.SetCaching(SkinCaching::DecodeEveryDraw);
    const std::vector<uint32_t> decoded = PaintedPixels(dialog);
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(images.Decodes(), 0);
    images.SetCaching(SkinCaching::Keep);
    EXPECT_EQ(PaintedPixels(dialog), decoded);
    const int decodes = images.Decodes();
    EXPECT_GT(decodes, 10);
    EXPECT_EQ(PaintedPixels(dialog), decoded);
    EXPECT_EQ(images.Decodes(), decodes) << "the second paint decoded its images again";
}

// The window as the screen shows it, 32 bits a pixel.
std::vector<uint32_t> ShownPixels(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SIZE size{};
    return test::BitmapPixels(CaptureScreenRect(rect).Get(), size);
}

// The main window in each of its looks: the pictures are the reference every change to the
// painting is held to. Its language is the data set's (English): start-up reads it from the label
// file.
TEST_F(MainWindowTest, EachViewShowsItsReferencePicture) {
    const std::string language = "EN";
    HWND window = CreateShownAtRest();
    ASSERT_NE(window, nullptr);
    const auto click = [&](MainControl control) {
        Click(control);
        PumpMessages(150);
    };
    EXPECT_FALSE(test::SaveScreenshot(window, "main-window-top-" + language).empty());
    click(MainControl::ButtonSection);
    EXPECT_FALSE(test::SaveScreenshot(window, "main-window-list-open-" + language).empty());
    click(MainControl::ButtonSection);
    click(MainControl::SideView);
    EXPECT_EQ(dialog.Model().View(), MouseView::Side);
    EXPECT_FALSE(test::SaveScreenshot(window, "main-window-side-" + language).empty());
    click(MainControl::BackView);
    EXPECT_EQ(dialog.Model().View(), MouseView::Back);
    EXPECT_FALSE(test::SaveScreenshot(window, "main-window-back-" + language).empty());
}

// Opening and closing sections repaints only what changed, and controls that move in one go
// paint themselves at their new places: after each step the screen shows what a full repaint
// shows. Opening the list while the axis sliders are open moves the sections over the sliders'
// old places; closing DPI and opening it again with Lighting open moves headers over each other.
TEST_F(MainWindowTest, OpeningAndClosingSectionsShowsWhatAFullRepaintShows) {
    HWND window = CreateShownAtRest();
    ASSERT_NE(window, nullptr);
    const auto click = [&](MainControl control) { Click(control); };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"axis open", [&] { click(MainControl::AxisSection); }},
        {"list open over the sliders", [&] { click(MainControl::ButtonSection); }},
        {"DPI open", [&] { dialog.Container().ToggleSection(0); }},
        {"Lighting open", [&] { dialog.Container().ToggleSection(1); }},
        {"DPI closed", [&] { dialog.Container().ToggleSection(0); }},
        {"DPI open again", [&] { dialog.Container().ToggleSection(0); }},
        {"list closed", [&] { click(MainControl::ButtonSection); }},
    };
    for (const auto& [step, operate] : steps) {
        operate();
        PumpMessages(150);
        const std::vector<uint32_t> shown = ShownPixels(window);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages(150);
        const std::vector<uint32_t> repainted = ShownPixels(window);
        ASSERT_EQ(shown.size(), repainted.size());
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            differing += (shown[i] & 0xFFFFFF) != (repainted[i] & 0xFFFFFF) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << step;
    }
}

// Every control stands where the model puts it, visible as the model says, showing its image.
TEST_F(MainWindowTest, ControlsStandWhereTheModelPutsThem) {
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND window = dialog.Handle();
    ShowWindow(window, SW_SHOW);
    PumpMessages(200);
    const MainWindowModel& model = dialog.Model();
    for (int c = static_cast<int>(MainControl::Apply); c <= static_cast<int>(MainControl::YSlider);
         ++c) {
        const auto control = static_cast<MainControl>(c);
        HWND child = dialog.Control(control);
        ASSERT_NE(child, nullptr) << c;
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        const PixelRect expected = model.ControlRect(control);
        EXPECT_EQ((PixelRect{rect.left, rect.top, rect.right, rect.bottom}), expected) << c;
        EXPECT_EQ(IsWindowVisible(child) != FALSE, model.IsVisible(control)) << c;
    }
    // The sections show their background image where nothing else covers it.
    const ScopedBitmap item = MakeBaseBitmap("\\skins\\ItemBK.png");
    WindowDc screen(nullptr);
    ScopedMemoryDc itemDc(CreateCompatibleDC(screen.Get()));
    SelectGuard select(itemDc.Get(), item.Get());
    for (const MainControl section : {MainControl::ButtonSection, MainControl::AxisSection}) {
        RedrawWindow(dialog.Control(section), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(50);
        POINT at{230, 10};
        ClientToScreen(dialog.Control(section), &at);
        EXPECT_EQ(test::ScreenPixel(at.x, at.y), GetPixel(itemDc.Get(), 230, 10))
            << static_cast<int>(section);
    }
}

TEST_F(MainWindowTest, HelpAndUpdaterCommandsGoThroughTheShell) {
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND window = dialog.Handle();
    SendMessageW(window, WM_COMMAND, CVentrioDlg::kCommandWebAddress, 0);
    EXPECT_EQ(shell.opened, std::vector<std::string>{localisation.texts.Text(524)});
    SendMessageW(window, WM_COMMAND, CVentrioDlg::kCommandVersion, 0);
    EXPECT_EQ(shell.opened.size(), 1u);

    // The updater of the machine's processor, not of this build.
    const std::pair<uint16_t, const wchar_t*> machines[] = {
        {kArchitectureX64, L"Update\\X64\\FwUpdate.exe"},
        {kArchitectureItanium, L"Update\\X64\\FwUpdate.exe"},
        {kArchitectureX86, L"Update\\X86\\FwUpdate.exe"},
    };
    for (const auto& [architecture, updater] : machines) {
        shell.launched.clear();
        shell.architecture = architecture;
        SendMessageW(window, WM_COMMAND, CVentrioDlg::kCommandUpdater, 0);
        ASSERT_EQ(shell.launched.size(), 1u);
        EXPECT_EQ(shell.launched[0], ExecutableFolder() / updater) << architecture;
    }
}

// The window's close requests hide it in the tray; a double-click on the icon brings it back as
// after start-up, but only while the mouse is there.
TEST_F(MainWindowTest, CloseRequestsHideItAndTheTrayBringsItBack) {
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND window = dialog.Handle();
    const auto toolWindow = [&] {
        return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    };
    const auto click = [&](MainControl control) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                     reinterpret_cast<LPARAM>(dialog.Control(control)));
    };
    const auto restore = [&] {
        return SendMessageW(window, WM_TRAY_NOTIFY, CVentrioDlg::kTrayIconId, WM_LBUTTONDBLCLK);
    };
    ShowWindow(window, SW_SHOW);
    for (const auto& close : std::vector<std::function<void()>>{
             [&] { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); },
             [&] { SendMessageW(window, WM_CLOSE, 0, 0); }, [&] { click(MainControl::Close); }}) {
        click(MainControl::ButtonSection);
        click(MainControl::AxisSection);
        ASSERT_FALSE(dialog.Model().ListCollapsed());
        close();
        EXPECT_TRUE(IsWindow(window));
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_TRUE(toolWindow()) << "a window hidden in the tray keeps its taskbar button";
        EXPECT_EQ(restore(), 0);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_FALSE(toolWindow());
        EXPECT_TRUE(dialog.Model().ListCollapsed());
        EXPECT_TRUE(dialog.Model().AxisHidden());
        EXPECT_FALSE(IsWindowVisible(dialog.Control(MainControl::XSlider)));
    }
    // Minimised, then closed from the taskbar: the tray brings it back restored and in front.
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(restore(), 0);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(GetForegroundWindow(), window);

    // Another icon, and a double-click without the mouse, change nothing.
    EXPECT_EQ(SendMessageW(window, WM_TRAY_NOTIFY, 127, WM_LBUTTONDBLCLK), 1);
    click(MainControl::Close);
    link.SetDevicePresent(0);
    restore();
    EXPECT_FALSE(IsWindowVisible(window));
}

// A main window on a copy of the data set of its own, which a test may change.
struct MainWindowOn {
    MainWindowOn(const std::filesystem::path& folder, ProfileFileDialogs* dialogs)
        : files{config, folder, RebuildMacroAreaFromStore},
          dialog{MainWindowServices{config, files, localisation, shell, link, images, pointer,
                                    colours, dialogs, kShortSplashMs}} {}

    std::shared_ptr<SimulatedMouse> mouse = std::make_shared<SimulatedMouse>();
    SimHidBackend hid{mouse};
    FakeClock clock;
    DeviceLink link{hid, clock};
    ConfigState config;
    ConfigFiles files;
    Localisation localisation;
    RecordingShell shell;
    SkinImageCache images;
    RecordingPointerSettings pointer;
    test::NoColourChooser colours;
    CVentrioDlg dialog;
};

// The DPI and lighting panels open in the settings, as they show on the screen.
std::vector<uint32_t> OpenPanels(CVentrioDlg& dialog) {
    if (!dialog.Container().Model().IsOpen(0)) {
        dialog.Container().ToggleSection(0);
        dialog.Container().ToggleSection(1);
    }
    SetCursorPos(0, 0);
    ShowWindow(dialog.Handle(), SW_SHOW);
    SetForegroundWindow(dialog.Handle());
    PumpMessages(300);
    return ShownPixels(dialog.Container().Frame());
}

// Whatever replaces the working record (a profile switch, an import), the panels show what a
// start on that record shows: the DPI markers where its stages are, the lighting sliders of its
// mode.
TEST(MainWindowRecord, PanelsShowTheRecordAfterASwitchAndAnImportAsAfterAStart) {
    test::TempFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(ExecutableFolder())) {
        const std::wstring name = entry.path().filename().wstring();
        if (name.ends_with(L".bin") || name.ends_with(L".ini")) {
            std::filesystem::copy_file(entry.path(), folder.Path() / name);
        }
    }
    std::vector<uint8_t> second = *ReadFileBytes(folder.Path() / L"config0.bin");
    for (size_t stage = 1; stage <= kStageCount; ++stage) {
        second[1 + rec::StageResolution(stage)] = 20;  // 1000 DPI
    }
    second[1 + rec::kLightingMode] = 3;
    ASSERT_FALSE(WriteFileAtomic(folder.Path() / L"config1.bin", second));
    const auto current = [&](const char* name) {
        IniFile(folder.Path() / L"str.ini").Edit([name](IniDocument& doc) {
            doc.Write("Profile", "ItemCount", "2");
            doc.Write("Profile", "Item0", "Profile 1");
            doc.Write("Profile", "Item1", "Profile 2");
            doc.Write("Profile", "CurProfileName", name);
            return true;
        });
    };

    current("Profile 2");
    std::vector<uint32_t> started;
    {
        MainWindowOn program(folder.Path(), nullptr);
        ASSERT_TRUE(program.dialog.Create(nullptr));
        started = OpenPanels(program.dialog);
    }
    current("Profile 1");
    {
        MainWindowOn program(folder.Path(), nullptr);
        ASSERT_TRUE(program.dialog.Create(nullptr));
        const std::vector<uint32_t> before = OpenPanels(program.dialog);
        ASSERT_NE(before, started) << "profile 1 looks like profile 2: the test shows nothing";
        SendMessageW(program.dialog.Handle(), WM_PROFILE_COMMAND, 2, 1);
        EXPECT_EQ(program.config.working[rec::StageResolution(3)], 20);
        EXPECT_EQ(OpenPanels(program.dialog), started) << "after a switch";
    }
    {
        test::ChosenFileDialogs dialogs;
        dialogs.choice = folder.Path() / L"config1.bin";
        MainWindowOn program(folder.Path(), &dialogs);
        ASSERT_TRUE(program.dialog.Create(nullptr));
        OpenPanels(program.dialog);
        SendMessageW(program.dialog.Handle(), WM_PROFILE_COMMAND, 0, 0);
        EXPECT_EQ(OpenPanels(program.dialog), started) << "after an import";
    }
}

// A cancelled change goes with its label: the row says what the button does again.
TEST_F(MainWindowTest, CancelReturnsTheRecordAndItsLabels) {
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND window = dialog.Handle();
    const ConfigRecord applied = config.working;
    const std::string label = config.labels[1];
    config.working[rec::kButtonFunction + 1] = 13;
    config.labels[1] = localisation.texts.Text(516);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(dialog.Control(MainControl::Cancel)));
    EXPECT_EQ(config.working, applied);
    EXPECT_EQ(config.labels[1], label);
}

// A profile file loaded through the open dialog fills the record, the sliders and the labels.
TEST_F(MainWindowTest, AProfileRequestRunsTheFileDialog) {
    const std::filesystem::path folder = ExecutableFolder() / L"test-profiles";
    std::filesystem::create_directories(folder);
    ConfigRecord imported;
    imported[rec::kXSensitivity] = 7;
    std::vector<uint8_t> bytes{1};
    bytes.insert(bytes.end(), imported.bytes.begin(), imported.bytes.end());
    ASSERT_FALSE(WriteFileAtomic(folder / L"game.bin", bytes));
    IniFile(folder / L"game.ini").WriteString("Setting-EN", "Item1", "Jump");

    test::ChosenFileDialogs dialogs;
    dialogs.choice = folder / L"game.bin";
    CVentrioDlg withDialogs{MainWindowServices{config, files, localisation, shell, link, images,
                                               pointer, colours, &dialogs, kShortSplashMs}};
    ASSERT_TRUE(withDialogs.Create(nullptr));
    SendMessageW(withDialogs.Handle(), WM_PROFILE_COMMAND, 0, 0);
    EXPECT_EQ(config.working[rec::kXSensitivity], 7);
    EXPECT_EQ(withDialogs.Slider(MainControl::XSlider).GetPos(), 7);
    EXPECT_EQ(config.labels[0], "Jump");
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

struct ModalScript {
    CVentrioDlg* dialog = nullptr;
    int step = 0;
    bool runningAfterKeys = false;
};
ModalScript g_script;

// Runs inside the dialog's modal loop: keys and OK first, then the cancel command.
void CALLBACK DriveMainWindow(HWND, UINT, UINT_PTR, DWORD) {
    HWND window = g_script.dialog->Handle();
    if (window == nullptr || !g_script.dialog->Initialised() || !IsWindowVisible(window)) {
        return;
    }
    switch (++g_script.step) {
        case 1:
            for (WPARAM key : {VK_ESCAPE, VK_RETURN, VK_SPACE, VK_F1}) {
                PostMessageW(window, WM_KEYDOWN, key, 0);
                PostMessageW(window, WM_KEYUP, key, 0xC0000001);
            }
            PostMessageW(window, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
            PostMessageW(window, WM_COMMAND, IDOK, 0);
            break;
        case 4:
            g_script.runningAfterKeys = IsWindow(window) && g_script.dialog->IsModalRunning();
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            break;
        default:
            break;
    }
}

TEST_F(MainWindowTest, RunsModallyUntilTheCancelCommandWhateverKeysArePressed) {
    g_script = ModalScript();
    g_script.dialog = &dialog;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &DriveMainWindow);
    const INT_PTR result = dialog.DoModal(nullptr);
    KillTimer(nullptr, timer);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(g_script.runningAfterKeys) << "Enter, Escape, Space, F1 or OK ended the window";
    EXPECT_EQ(dialog.Handle(), nullptr);
}

}  // namespace
}  // namespace ventrio
