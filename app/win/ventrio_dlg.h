// The main window: a borderless, skinned dialog that brings the program up in a fixed order,
// shows the mouse with its buttons, the assignment list, the axis sliders and the settings
// container, and handles the program's own messages. Its model (app/main_window_model.h) decides
// where everything goes and what a click changes; the window creates the controls, paints and
// forwards.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "app/main_window_model.h"
#include "assign/win/assignment_menu.h"
#include "config/config_files.h"
#include "config/config_state.h"
#include "device/device_change.h"
#include "device/device_link.h"
#include "device/input_report_reader.h"
#include "panels/win/settings_container.h"
#include "platform/pointer_settings.h"
#include "platform/shell.h"
#include "platform/win/device_broadcast.h"
#include "platform/win/handles.h"
#include "platform/win/repainting_clock.h"
#include "platform/win/window.h"
#include "profiles/profile_operations.h"
#include "profiles/win/config_dialog.h"
#include "profiles/win/profile_file_dialogs_win.h"
#include "skin/win/bitmap_btn.h"
#include "skin/win/dlg_splash.h"
#include "skin/win/marker.h"
#include "skin/win/skin_image_cache.h"
#include "text/localisation.h"

namespace ventrio {

// The product title, the same text as text 6 in every language; the window needs it before the
// language is known.
inline constexpr char kProductTitle[] = "Korvex2016版";

// What the main window works with; all of it lives as long as the process, owned by the
// application object.
struct MainWindowServices {
    ConfigState& config;
    ConfigFiles& files;
    Localisation& localisation;
    Shell& shell;
    DeviceLink& link;
    SkinImageCache& images;
    SystemPointerSettings& pointerSettings;
    ColourChooser& colours;
    ProfileFileDialogs* fileDialogs = nullptr;  // null: the system's
    // The program shows its splash for three seconds; tests that start it many times shorten it.
    UINT splashMilliseconds = CDlgSplash::kShowMilliseconds;
};

class CVentrioDlg : public Dialog, private DeviceChangeWindow, private ProfileWindow {
  public:
    static constexpr int kTemplateId = 102;
    static constexpr UINT kTrayIconId = 128;
    static constexpr UINT kXAxisMarkerId = 2025;
    static constexpr UINT kYAxisMarkerId = 2026;
    static constexpr int kNoDeviceHides = 2;
    // Menu commands with handlers of their own.
    static constexpr int kCommandWebAddress = 1001;
    static constexpr int kCommandUpdater = 1002;
    static constexpr int kCommandVersion = 1003;

    explicit CVentrioDlg(const MainWindowServices& services);
    ~CVentrioDlg() override;

    bool PreTranslateMessage(MSG& message) override;

    // Whether the initialisation ran to its end.
    bool Initialised() const { return m_initialised; }
    int NoDeviceHidesLeft() const { return m_noDeviceHides; }
    bool TrayIconShown() const { return m_trayIconShown; }
    const MainWindowModel& Model() const { return m_model; }
    HWND Control(MainControl control) const;
    HWND Row(int row) const { return m_rows[row].Handle(); }
    CDlgadvance& Container() { return m_container; }
    const CDMarker& Slider(MainControl slider) const;

    // What the tray icon's callback does, also for tests and tools that act as the shell.
    LRESULT OnTrayCallback(UINT iconId, UINT mouseMessage);
    void RestoreFromTray();
    void HideToTray();

  protected:
    bool OnInitDialog() override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnNcPaint(HRGN region) override;
    bool OnDestroy() override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    bool OnClose() override;
    bool OnSysCommand(UINT command, LPARAM lParam) override;
    bool OnMeasureItem(MEASUREITEMSTRUCT& item) override;
    bool OnDrawItem(DRAWITEMSTRUCT& item) override;

  private:
    // The initialisation in its order; false when it stopped early.
    bool InitialiseMainWindow();
    void SetWindowIcons();
    void BuildUserInterface();
    void CreateFonts();
    void CreateControls();
    void ShowLabelsAndSliders();

    // The device link's part of the initialisation: the mouse search, the reader's event and
    // thread, the device notifications. False when the initialisation must stop.
    bool StartDeviceLink();
    LRESULT OnDeviceChange(WPARAM eventType, LPARAM broadcast);
    LRESULT OnDeviceEvent(WPARAM code, LPARAM value);
    // Work with the mouse (Apply, a factory reset, a profile request, a device event's commands,
    // a device change) sleeps through the mouse's pauses with paints pumped, and a message sent
    // from another thread (the reader's device events, the system's device broadcasts) is
    // delivered inside such a pause. Such a message's work waits for the work in progress and
    // runs when it ends, as it would have if the thread had slept: one exchange with the mouse
    // never starts inside another.
    void RunDeviceWork(std::function<void()> work);

    // What the device-change handling asks of the window.
    void SendDeviceEvent(uint32_t code, uint32_t value) override;
    void HideMainWindow() override;
    void AddTrayIcon() override;
    void RemoveTrayIcon() override;
    // What the profile operations ask of the window.
    void RefreshAllFromRecord() override;
    void RecordReplaced() override { RefreshAllFromRecord(); }
    void CloseProfileManager() override;

    void ShowTrayBalloon(const std::string& text, const std::string& title, UINT timeoutMs);
    void ShowTrayMenu();
    void LaunchUpdater();
    LRESULT OnMarkerPos(WPARAM value, LPARAM markerId);
    LRESULT OnProfileCommand(WPARAM wParam, LPARAM lParam);

    // The commands of the controls, in the order the window compares them.
    bool OnControl(HWND control);
    void OnApply();
    void OnCancel();
    void OnReset();
    void OnHelp();
    void OnConfig();
    void OnMacroManager();
    // A row opens its button's assignment menu; the chosen command goes to the dispatcher.
    void OnRow(int row);
    void OnMenuCommand(int id);
    AssignmentServices AssignmentContext();

    void ClearRowHighlight();
    void SelectView(MouseView view);
    void Apply(const MainWindowChange& change);
    void LayoutControls();
    void SetSlidersFromRecord();
    void SetRowLabelsFromList();

    ConfigState& m_config;
    ConfigFiles& m_files;
    Localisation& m_localisation;
    Shell& m_shell;
    DeviceLink& m_link;
    SkinImageCache& m_images;
    SystemPointerSettings& m_pointerSettings;
    Win32ProfileFileDialogs m_systemFileDialogs;
    UINT m_splashMilliseconds;
    RepaintingClock m_macroClock;  // the macro store's pause after a save, the recorder's ticks
    ProfileOperations m_profiles;
    std::unique_ptr<InputReportReader> m_reader;
    std::unique_ptr<DeviceChangeHandler> m_deviceChange;
    ScopedDeviceNotification m_deviceNotification;
    int m_deviceWorkDepth = 0;
    std::deque<std::function<void()>> m_waitingDeviceWork;

    bool m_initialised = false;
    bool m_trayIconShown = false;
    int m_noDeviceHides = kNoDeviceHides;
    ScopedIcon m_largeIcon;
    ScopedIcon m_smallIcon;
    NOTIFYICONDATAW m_trayIcon{};
    ScopedBitmap m_background;
    SIZE m_windowSize{};
    ScopedFont m_mainFont;
    ScopedFont m_secondFont;
    MainWindowModel m_model;

    // The controls; their windows go with the main window.
    CBitmapBtn m_apply;
    CBitmapBtn m_cancel;
    CBitmapBtn m_reset;
    CBitmapBtn m_configButton;
    CBitmapBtn m_help;
    CBitmapBtn m_minimise;
    CBitmapBtn m_close;
    std::array<CBitmapBtn, 3> m_views;
    CBitmapBtn m_buttonSection;
    CBitmapBtn m_macroSection;
    CBitmapBtn m_axisSection;
    std::array<CBitmapBtn, kMainButtonCount> m_rows;
    CDMarker m_xSlider;
    CDMarker m_ySlider;
    CDlgadvance m_container;
    std::unique_ptr<CConfigDialog> m_configPage;  // while the profile manager is open
};

}  // namespace ventrio
