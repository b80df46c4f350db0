#include "app/win/ventrio_dlg.h"

#include "app/profile_loading.h"
#include "device/device_events.h"
#include "platform/trace.h"
#include "platform/win/private_messages.h"
#include "platform/win/wide_text.h"
#include "profiles/win/profile_request_message.h"
#include "resources/resource_ids.h"
#include "skin/win/dlg_splash.h"
#include "skin/win/ex_menu.h"
#include "skin/win/font.h"
#include "skin/win/skin_image.h"

namespace ventrio {

CVentrioDlg::CVentrioDlg(const MainWindowServices& services)
    : Dialog(kTemplateId),
      m_config(services.config),
      m_files(services.files),
      m_localisation(services.localisation),
      m_shell(services.shell),
      m_link(services.link),
      m_images(services.images),
      m_pointerSettings(services.pointerSettings),
      m_splashMilliseconds(services.splashMilliseconds),
      m_profiles(services.config, services.files, services.link, services.pointerSettings,
                 services.fileDialogs != nullptr ? *services.fileDialogs : m_systemFileDialogs,
                 static_cast<ProfileWindow&>(*this)),
      m_container(PanelServices{services.config.working, services.localisation, services.images,
                                services.colours}) {}

CVentrioDlg::~CVentrioDlg() {
    Destroy();
}

bool CVentrioDlg::OnInitDialog() {
    m_systemFileDialogs.SetOwner(Handle());
    m_initialised = InitialiseMainWindow();
    return true;
}

// The order matters: a mouse found at start-up is set up before its configuration is read, and
// the reader exists before the device notifications can report an arrival.
bool CVentrioDlg::InitialiseMainWindow() {
    SetWindowIcons();
    ShowSplashWindow(Handle(), m_splashMilliseconds);
    SetWindowTextW(Handle(), Widen(kProductTitle).c_str());

    if (!StartDeviceLink()) {
        return false;
    }

    LoadProfileAtStartup(m_files, m_config, m_localisation);

    BuildUserInterface();
    AddTrayIcon();
    m_link.ReadFirmwareVersion();

    if (m_link.DevicePresent() == 1) {
        ShowLabelsAndSliders();
        m_link.SetFunctionOption();
    } else {
        // Without a mouse the program runs hidden and without a tray icon until one arrives.
        RemoveTrayIcon();
    }

    m_localisation.CopyDpiLabelsFromTexts();
    m_link.ReadFirmwareVersion();
    return true;
}

bool CVentrioDlg::StartDeviceLink() {
    const bool found = FindDeviceAtStartup(m_link, m_config.working);
    if (!m_link.CreateReaderEvent()) {
        return false;
    }
    // Sent, not posted: the reader starts its next read only when the window has handled the
    // event, device commands included.
    const HWND window = Handle();
    m_reader = std::make_unique<InputReportReader>(m_link, [window](uint8_t code, uint8_t value) {
        SendMessageW(window, WM_DEVICE_EVENT, code, value);
    });
    if (found) {
        m_reader->Resume();
    }
    m_deviceChange = std::make_unique<DeviceChangeHandler>(m_link, m_config, m_files, *m_reader,
                                                           static_cast<DeviceChangeWindow&>(*this));
    m_deviceNotification = RegisterForHidInterfaces(Handle());
    if (!m_deviceNotification) {
        Trace("RegisterDeviceNotification failed!!!");
        return false;
    }
    return true;
}

LRESULT CVentrioDlg::OnDeviceChange(WPARAM eventType, LPARAM lParam) {
    auto broadcast = ReadDeviceBroadcast(eventType, lParam);
    if (broadcast && m_deviceChange) {
        RunDeviceWork([this, broadcast = std::move(*broadcast)] {
            m_deviceChange->OnDeviceChange(broadcast.change, broadcast.interfacePath);
        });
    }
    return TRUE;
}

LRESULT CVentrioDlg::OnDeviceEvent(WPARAM code, LPARAM value) {
    RunDeviceWork([this, code, value] {
        const auto balloon = ventrio::OnDeviceEvent(m_link, m_config.working, m_localisation.texts,
                                                    code, static_cast<uint64_t>(value));
        if (balloon) {
            ShowTrayBalloon(balloon->text, balloon->title, balloon->timeoutMs);
        }
    });
    return 0;
}

void CVentrioDlg::RunDeviceWork(std::function<void()> work) {
    if (m_deviceWorkDepth > 0) {
        m_waitingDeviceWork.push_back(std::move(work));
        return;
    }
    ++m_deviceWorkDepth;
    work();
    while (!m_waitingDeviceWork.empty()) {
        const std::function<void()> next = std::move(m_waitingDeviceWork.front());
        m_waitingDeviceWork.pop_front();
        next();
    }
    --m_deviceWorkDepth;
}

void CVentrioDlg::SendDeviceEvent(uint32_t code, uint32_t value) {
    SendMessageW(Handle(), WM_DEVICE_EVENT, code, value);
}

void CVentrioDlg::HideMainWindow() {
    ShowWindow(Handle(), SW_HIDE);
}

void CVentrioDlg::SetWindowIcons() {
    const auto load = [](int size) {
        return ScopedIcon(
            static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(IDI_VENTRIO),
                                          IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    };
    m_largeIcon = load(GetSystemMetrics(SM_CXICON));
    m_smallIcon = load(GetSystemMetrics(SM_CXSMICON));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_largeIcon.Get()));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.Get()));
}

void CVentrioDlg::CreateFonts() {
    const MainWindowFonts fonts = MainWindowFontsFor(m_localisation.code);
    const auto create = [&](int weight, int charset) {
        return CreateSkinFont({.face = std::string(fonts.face),
                               .height = fonts.height,
                               .weight = weight,
                               .charset = charset,
                               .pitchAndFamily = fonts.pitchAndFamily});
    };
    m_mainFont = create(fonts.mainWeight, fonts.mainCharset);
    m_secondFont = create(fonts.secondWeight, fonts.secondCharset);
}

bool CVentrioDlg::PreTranslateMessage(MSG& message) {
    if (message.message == WM_SETTINGS_CLICK) {
        ClearRowHighlight();
        return false;
    }
    return IsSwallowedDialogKey(message);
}

MessageResult CVentrioDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The notification area was made anew (Explorer restarted, or under Wine the tray came up
    // after this window): the icons added before are gone, and ours must come back while a mouse
    // is present, or no balloon shows either.
    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (message == taskbarCreated && taskbarCreated != 0) {
        if (m_link.DevicePresent() == 1) {
            m_trayIconShown = false;
            AddTrayIcon();
        }
        return 0;
    }
    switch (message) {
        case WM_TRAY_NOTIFY:
            return OnTrayCallback(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        case WM_DEVICE_EVENT:
            return OnDeviceEvent(wParam, lParam);
        case WM_DEVICECHANGE:
            return OnDeviceChange(wParam, lParam);
        case WM_PROFILE_COMMAND:
            return OnProfileCommand(wParam, lParam);
        case WM_MARKER_POS:
            return OnMarkerPos(wParam, lParam);
        default:
            return Dialog::HandleMessage(message, wParam, lParam);
    }
}

LRESULT CVentrioDlg::OnMarkerPos(WPARAM value, LPARAM markerId) {
    const auto byte = static_cast<uint8_t>(value);
    if (markerId == kXAxisMarkerId) {
        m_config.working[rec::kXSensitivity] = byte;
    } else if (markerId == kYAxisMarkerId) {
        m_config.working[rec::kYSensitivity] = byte;
    }
    return 0;
}

LRESULT CVentrioDlg::OnProfileCommand(WPARAM wParam, LPARAM lParam) {
    if (const auto request = ProfileRequestOf(wParam, lParam)) {
        RunDeviceWork([this, request = *request] { m_profiles.OnProfileRequest(request); });
    }
    return 0;
}

// Alt+F4, the taskbar's "Close window" and the system menu's Close do what the window's own
// Close button does: hide to the tray, keeping unapplied changes. Only the tray's Exit ends the
// program.
bool CVentrioDlg::OnClose() {
    ClearRowHighlight();
    HideToTray();
    return true;
}

bool CVentrioDlg::OnSysCommand(UINT command, LPARAM) {
    if ((command & 0xFFF0) == SC_CLOSE) {
        return OnClose();
    }
    return false;
}

bool CVentrioDlg::OnNcPaint(HRGN) {
    if (m_link.DevicePresent() == 1 || m_noDeviceHides <= 0) {
        return false;
    }
    --m_noDeviceHides;
    ShowWindow(Handle(), SW_HIDE);
    return true;
}

bool CVentrioDlg::OnDestroy() {
    // The reader is only asked to stop here; it is joined when the window object goes, after the
    // modal run, since it may be waiting to send this window a message.
    if (m_reader) {
        m_reader->RequestStop();
    }
    m_link.CloseHandles();
    RemoveTrayIcon();
    m_deviceNotification.Reset();
    return false;
}

bool CVentrioDlg::OnLButtonDown(UINT, POINT) {
    // The window has no title bar; its background moves it.
    ClearRowHighlight();
    ReleaseCapture();
    SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return true;
}

bool CVentrioDlg::OnMeasureItem(MEASUREITEMSTRUCT& item) {
    return CExMenu::RouteMeasureItem(item);
}

bool CVentrioDlg::OnDrawItem(DRAWITEMSTRUCT& item) {
    return CExMenu::RouteDrawItem(item);
}

}  // namespace ventrio
