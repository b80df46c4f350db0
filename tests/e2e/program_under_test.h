// The real program, driven as a user drives it: started under Wine in a fresh copy of its folder,
// with the mouse's memory kept in a state file, real X11 clicks and key presses (xdotool) at
// client coordinates of its windows, and what it wrote read back from the state file and the
// profile files.
//
// Two mice: by default ventrio-sim.exe with the simulated mouse compiled in; with
// VENTRIO_E2E_MOUSE=virtual, ventrio.exe as users run it, talking through Wine's HID stack to the
// virtual mouse (virtual-mouse.exe), whose firmware keeps the same state file.
//
// The harness runs inside the display and Wine prefix that tools/run-e2e-tests.sh prepares, which
// also says where the Windows programs are (VENTRIO_E2E_BIN) and how to start Wine (WINE).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "sim/sim_state.h"

namespace ventrio::e2e {

// The main window's title, which is how the harness finds it.
inline constexpr char kMainWindowTitle[] = "Korvex2016版";

// Runs a command line through the shell and returns its standard output.
std::string Shell(const std::string& commandLine);

// Waits until `done` holds, checking every 100 ms; false when `timeout` passed first.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

class ProgramUnderTest {
  public:
    // Copies the program, its data set and its skins into a fresh folder. `prepare` may change the
    // copied files before the program starts.
    explicit ProgramUnderTest(
        const std::function<void(const std::filesystem::path& folder)>& prepare = {});
    // Ends the program if it still runs and removes the folder.
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // How long the splash shows: a tenth of a second, so that the tests need not wait out the
    // real three seconds at every start, or the real time the shipped program keeps.
    enum class Splash { Short, Real };
    // Starts the program and waits until its main window shows. False (with a message in the
    // test's output) when it does not within a minute.
    bool Start(Splash splash = Splash::Short);
    // Whether the program is ventrio.exe with the virtual mouse (see above).
    static bool WithVirtualMouse();
    // The virtual mouse plugged in (its firmware started from the state file) and pulled out.
    bool PlugVirtualMouse();
    bool UnplugVirtualMouse();
    // One input report on the virtual mouse's vendor input interface, as hex ("0607010200000000").
    bool SendVirtualMouseEvent(const std::string& hex);
    // What the program traced so far (its debug output, which Wine logs on its "seh" channel).
    std::string Trace() const;
    // Every report the virtual mouse exchanged on its command interface, a line each
    // ("set-feature 0080...", "get-feature ...", "write ...", "read ...").
    std::string VirtualMouseReports() const;

    // How long the last start took until the main window showed.
    std::chrono::milliseconds StartTime() const { return m_startTime; }
    bool Running() const;
    // Waits up to `timeout` for the program to end by itself.
    bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // The main window's X11 window, found by its title; 0 when there is none.
    unsigned long MainWindow() const;
    bool MainWindowVisible() const;
    // A top-level window of the program with exactly this title (a message box, a dialog).
    std::optional<unsigned long> FindWindow(const std::string& title,
                                            bool visibleOnly = true) const;

    // Left click (or `button` 3 for the right one) at client coordinates of the main window, or
    // of `window`.
    void Click(int x, int y, int button = 1);
    void ClickIn(unsigned long window, int x, int y, int button = 1);
    void DoubleClickIn(unsigned long window, int x, int y);
    // Key presses as xdotool names them ("Escape", "Return", "alt+F4", "a"), into the window that
    // has the keyboard focus, which is first moved to the main window unless `focusMain` is
    // false.
    void Key(const std::string& keys, bool focusMain = true);
    void Type(const std::string& text);

    // Clicks Apply and waits until it has finished: the profile's file saved and the window
    // answering again.
    bool ApplyAndWait();
    // Waits until the main window answers the pointer again (its Help button lights up under
    // it): whatever it was doing is done, and clicks go where they are aimed.
    bool WaitUntilResponsive();

    // The tray icon in Wine's own notification window (the display has no tray of its own).
    void DoubleClickTrayIcon();
    // Right-clicks the tray icon until its menu shows; false when it never does.
    bool OpenTrayMenu();
    // A click where the pointer is now, moved by (dx, dy): an item of a menu that just opened
    // at the pointer.
    void ClickBesidePointer(int dx, int dy);

    // The colour of one pixel of the screen as 0xRRGGBB.
    static uint32_t ScreenPixel(int x, int y);
    // The same at client coordinates of `window` (beyond its edges too).
    static uint32_t PixelIn(unsigned long window, int x, int y);

    // What the simulated mouse holds now; its factory state while nothing was written.
    SimState MouseState() const;
    // The program's folder and one of its files.
    const std::filesystem::path& Folder() const { return m_folder; }
    std::vector<uint8_t> FileBytes(const std::string& name) const;
    // The record of a configuration file (without its flag byte).
    ConfigRecord RecordOf(const std::string& name) const;
    // Saves a picture of the screen into the build's screenshots folder; returns its path.
    std::filesystem::path Screenshot(const std::string& name) const;

  private:
    std::chrono::milliseconds m_startTime{0};
    std::filesystem::path m_folder;
    std::filesystem::path m_stateFile;
    pid_t m_process = -1;
    bool m_plugged = false;
};

}  // namespace ventrio::e2e
