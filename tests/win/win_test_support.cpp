#include "tests/win/win_test_support.h"

#include "platform/files.h"
#include "platform/win/handles.h"
#include "platform/win/screen_capture.h"
#include "skin/win/ex_menu.h"

namespace ventrio::test {
namespace {

constexpr wchar_t kHostClass[] = L"VentrioTestHost";

// Messages children send their parent that the tests look at.
bool Recorded(UINT message) {
    switch (message) {
        case WM_COMMAND:
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return true;
        default:
            return message >= WM_USER;
    }
}

}  // namespace

void PumpMessages(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    MSG message;
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!PreTranslateThroughParents(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeout) {
    const ULONGLONG end = GetTickCount64() + timeout;
    while (!done()) {
        if (GetTickCount64() >= end) {
            return false;
        }
        PumpMessages(10);
    }
    return true;
}

TempFolder::TempFolder() {
    static int counter = 0;
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    m_path = std::filesystem::path(base) /
             (L"ventrio-win-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

HostWindow::HostWindow(SIZE size, COLORREF background)
    : m_background(CreateSolidBrush(background)) {
    RegisterWindowClass(kHostClass);
    RECT rect{60, 60, 60 + size.cx, 60 + size.cy};
    CreateOfClass(kHostClass, L"Ventrio test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                  rect, nullptr, 0);
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
    PumpMessages(20);
}

HostWindow::~HostWindow() {
    Destroy();
    DeleteObject(m_background);
}

std::vector<HostWindow::Received> HostWindow::Messages(UINT message) const {
    std::vector<Received> found;
    for (const Received& received : m_received) {
        if (received.message == message) {
            found.push_back(received);
        }
    }
    return found;
}

MessageResult HostWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (Recorded(message)) {
        m_received.push_back({message, wParam, lParam});
    }
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(Handle(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, m_background);
        return 1;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

bool HostWindow::OnMeasureItem(MEASUREITEMSTRUCT& item) {
    return CExMenu::RouteMeasureItem(item);
}

bool HostWindow::OnDrawItem(DRAWITEMSTRUCT& item) {
    return CExMenu::RouteDrawItem(item);
}

std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path folder = ExecutableFolder().parent_path() / L"screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::filesystem::path SaveScreenshot(HWND window, const std::string& name) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpMessages(50);
    const std::filesystem::path file = ScreenshotFolder() / (name + ".png");
    const ScopedBitmap picture = CaptureWindow(window);
    return SaveBitmapAsPng(picture.Get(), file) ? file : std::filesystem::path();
}

LRESULT SendMouse(HWND window, UINT message, int x, int y, WPARAM keys) {
    return SendMessageW(window, message, keys,
                        MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

COLORREF ScreenPixel(int x, int y) {
    WindowDc screen(nullptr);
    return GetPixel(screen.Get(), x, y);
}

namespace {

void SendKey(WORD virtualKey, bool extended, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0u) | (release ? KEYEVENTF_KEYUP : 0u);
    SendInput(1, &input, sizeof(input));
}

void SendButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

}  // namespace

void PressKey(WORD virtualKey, bool extended) {
    SendKey(virtualKey, extended, false);
}

void ReleaseKey(WORD virtualKey, bool extended) {
    SendKey(virtualKey, extended, true);
}

void TapKey(WORD virtualKey, bool extended) {
    PressKey(virtualKey, extended);
    ReleaseKey(virtualKey, extended);
}

void TypeText(std::wstring_view text) {
    for (const wchar_t character : text) {
        INPUT inputs[2]{};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = character;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
}

void ClickAt(POINT screen, bool right) {
    SetCursorPos(screen.x, screen.y);
    SendButton(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendButton(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

void ClickAt(HWND window, int x, int y, bool right) {
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    ClickAt(screen, right);
}

}  // namespace ventrio::test
