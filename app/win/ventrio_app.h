// The process: start-up (common controls, the menu frame painter, the private window class, the
// single-instance mutex), the main window's modal run, and the end.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/win/ventrio_dlg.h"
#include "config/config_files.h"
#include "config/config_state.h"
#include "device/device_link.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/win/handles.h"
#include "platform/win/repainting_clock.h"
#include "platform/win/shell_win.h"
#include "platform/win/single_instance.h"
#include "skin/win/ex_menu.h"
#include "skin/win/skin_image_cache.h"
#include "text/localisation.h"

namespace ventrio {

inline constexpr wchar_t kPrivateClassName[] = L"ZR560LClass";

class CVentrioApp {
  public:
    // `hid` is the program's way to the mouse: the HID class driver in ventrio.exe, the
    // simulated mouse in ventrio-sim.exe.
    explicit CVentrioApp(std::unique_ptr<HidBackend> hid);

    // ventrio-sim.exe's tests start the program many times and need not wait out the splash.
    void SetSplashMilliseconds(UINT milliseconds) { m_splashMilliseconds = milliseconds; }

    // The start-up step; false when the process must end at once (a second instance, or the
    // private class cannot be registered), silently.
    bool InitInstance();
    // Runs the main window as a modal dialog until it ends.
    void RunMainWindow();
    // The main window while it runs, else null.
    HWND MainWindow() const;
    // The end: releases the single-instance mutex. Nothing is saved.
    int ExitInstance();

  private:
    // Made on the window thread once the program runs; its menus keep the skin's frame.
    std::optional<MenuFramePainter> m_menuFrames;
    ScopedHandle m_mutex;
    // Process-wide state shared with the device link; it lives as long as the process.
    ConfigState m_config;
    ConfigFiles m_files;
    Localisation m_localisation;
    Win32Shell m_shell;
    std::unique_ptr<HidBackend> m_hid;
    RepaintingClock m_clock;
    DeviceLink m_link;
    SkinImageCache m_images;
    std::unique_ptr<SystemPointerSettings> m_pointerSettings;
    std::unique_ptr<ColourChooser> m_colours;
    std::unique_ptr<CVentrioDlg> m_mainWindow;
    UINT m_splashMilliseconds = CDlgSplash::kShowMilliseconds;
};

// The whole process of ventrio.exe and ventrio-sim.exe; returns the exit code.
int RunVentrio(CVentrioApp& app);

}  // namespace ventrio
