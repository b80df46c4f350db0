/*
 * Runs the process: the constructor wires the files, HID backend, device link and system services;
 * InitInstance installs tracing and the ANSI codec, initialises common controls, makes the menu
 * frame painter, registers the private class and takes the single-instance mutex; RunMainWindow
 * runs the dialog modally; ExitInstance releases the mutex. RunVentrio calls these in order and
 * skips the rest when start-up fails.
 */
#include "app/win/ventrio_app.h"

#include <windows.h>

#include <commctrl.h>

#include "macro/macro_encoder.h"
#include "panels/win/system_colour_chooser.h"
#include "platform/files.h"
#include "platform/win/ansi_codec_win.h"
#include "platform/win/debug_trace.h"
#include "platform/win/pointer_settings_win.h"
#include "platform/win/window.h"
#include "skin/win/ex_menu.h"

namespace ventrio {
namespace {

constexpr DWORD kAllControlClasses = 0xFF;

// A copy of the system dialog class under the program's own name. No window uses it; it marks
// the program for tools that look for it.
bool RegisterPrivateClass() {
    WNDCLASSEXW dialogClass{};
    dialogClass.cbSize = sizeof(dialogClass);
    // The system dialog class's settings are copied and only the instance and name replaced;
    // failure to read them ends start-up.
    if (!GetClassInfoExW(nullptr, L"#32770", &dialogClass)) {
        return false;
    }
    dialogClass.hInstance = ProgramInstance();
    dialogClass.lpszClassName = kPrivateClassName;
    return RegisterClassExW(&dialogClass) != 0;
}

}  // namespace

// m_link is built from *m_hid and m_clock, which are declared before it, so both exist when it is
// constructed.
CVentrioApp::CVentrioApp(std::unique_ptr<HidBackend> hid)
    : m_files(m_config, ExecutableFolder(), RebuildMacroAreaFromStore),
      m_hid(std::move(hid)),
      m_link(*m_hid, m_clock),
      m_pointerSettings(CreateSystemPointerSettings()),
      m_colours(CreateSystemColourChooser()) {}

bool CVentrioApp::InitInstance() {
    InstallDebugOutputTrace();
    InstallSystemAnsiCodec();

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = kAllControlClasses;
    InitCommonControlsEx(&controls);

    m_menuFrames.emplace();

    if (!RegisterPrivateClass()) {
        return false;
    }

    m_mutex.Reset(CreateMutexW(nullptr, FALSE, kSingleInstanceMutexName));
    // GetLastError is read right after CreateMutexW: another instance already holds the name, so
    // the handle is dropped and start-up fails.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        m_mutex.Reset();
        return false;
    }
    // The only copy of the program: what a save that never finished left beside the files goes.
    RemoveStaleTemporaryFiles(m_files.Folder());
    return true;
}

void CVentrioApp::RunMainWindow() {
    m_mainWindow = std::make_unique<CVentrioDlg>(
        MainWindowServices{m_config, m_files, m_localisation, m_shell, m_link, m_images,
                           *m_pointerSettings, *m_colours, nullptr, m_splashMilliseconds});
    m_mainWindow->DoModal(nullptr);
    // Dropped after the modal run so MainWindow returns null from then on.
    m_mainWindow.reset();
}

HWND CVentrioApp::MainWindow() const {
    return m_mainWindow ? m_mainWindow->Handle() : nullptr;
}

int CVentrioApp::ExitInstance() {
    if (m_mutex) {
        ReleaseMutex(m_mutex.Get());
        m_mutex.Reset();
    }
    return 0;
}

int RunVentrio(CVentrioApp& app) {
    if (!app.InitInstance()) {
        // A failed start skips ExitInstance and returns 0.
        return 0;
    }
    app.RunMainWindow();
    return app.ExitInstance();
}

}  // namespace ventrio
