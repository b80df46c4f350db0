/*
 * Support for the Windows GUI tests: it dispatches the thread's messages for a time or until a
 * condition holds, makes temporary folders, hosts controls in a top-level window that records what
 * they send it, compares window pixels with bitmaps and reference PNGs, and injects keyboard and
 * mouse input with SendInput. The Real* helpers pump messages after each step so that queued input
 * is handled before the test checks results, while ClickAt, PressKey and TypeText leave the
 * pumping to the caller.
 */
#include "tests/win/win_test_support.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/win/handles.h"
#include "platform/win/screen_capture.h"
#include "skin/win/ex_menu.h"

namespace ventrio::test {
namespace {

constexpr wchar_t kHostClass[] = L"VentrioTestHost";

// Messages children send their parent that the tests look at.
bool Recorded(UINT message) {
    // Anything from WM_USER up is kept too, so controls' private notifications are caught.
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
        // PreTranslateThroughParents gets each message first; one it handles is neither translated
        // nor dispatched.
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
        // Sleeps until any input arrives or the deadline passes; a zero duration still drains the
        // queue once.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeout) {
    const ULONGLONG end = GetTickCount64() + timeout;
    // A condition already true returns at once without pumping; otherwise it is checked again
    // after each 10 ms slice until the deadline.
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
    // Process id, tick count and a per-process counter together keep two folders made in the same
    // tick apart.
    m_path = std::filesystem::path(base) /
             (L"ventrio-win-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are ignored so the destructor does not throw when a file inside is still open.
    std::filesystem::remove_all(m_path, ignored);
}

HostWindow::HostWindow(SIZE size, COLORREF background)
    : m_background(CreateSolidBrush(background)) {
    RegisterWindowClass(kHostClass);
    // Fixed at screen position 60,60; a WS_POPUP window has no frame, so its client area is
    // `size`.
    RECT rect{60, 60, 60 + size.cx, 60 + size.cy};
    CreateOfClass(kHostClass, L"Ventrio test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                  rect, nullptr, 0);
    // Made foreground and active so real input reaches it; the short pump lets the creation and
    // activation messages be handled.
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
        // Recorded before handling, so messages the base class answers are kept too.
        m_received.push_back({message, wParam, lParam});
    }
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(Handle(), &client);
        // Fills the whole client area with the brush; returning 1 tells the system the background
        // is erased.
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

BITMAPINFO TopDownBitmapInfo(SIZE size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    // A negative height makes the DIB top-down; 32 bits per pixel gives one uint32_t per pixel,
    // and the zeroed compression field means BI_RGB.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, SIZE& size) {
    BITMAP info{};
    // A null handle or one that is not a bitmap yields size 0,0 and no pixels.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) {
        size = SIZE{};
        return {};
    }
    size = SIZE{info.bmWidth, info.bmHeight};
    BITMAPINFO header = TopDownBitmapInfo(size);
    std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    WindowDc screen(nullptr);
    GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &header,
              DIB_RGB_COLORS);
    for (uint32_t& pixel : pixels) {
        // Clearing the top byte makes colours compare as 0x00RRGGBB whatever that byte held.
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

double ShareShowing(HWND window, HBITMAP image, int step) {
    // Read from the window's own surface: under Wine the screen shows it only once the surface is
    // flushed, which a busy machine may not have done yet.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    GetClientRect(window, &client);
    WindowDc source(window);
    const ScopedBitmap shot(CreateCompatibleBitmap(source.Get(), client.right, client.bottom));
    {
        ScopedMemoryDc copy(CreateCompatibleDC(source.Get()));
        SelectGuard select(copy.Get(), shot.Get());
        BitBlt(copy.Get(), 0, 0, client.right, client.bottom, source.Get(), 0, 0, SRCCOPY);
    }
    SIZE shotSize{};
    SIZE imageSize{};
    const std::vector<uint32_t> shown = BitmapPixels(shot.Get(), shotSize);
    const std::vector<uint32_t> drawn = BitmapPixels(image, imageSize);
    // Only the overlap is compared: with step 5 over 400 by 300, points is 80 times 60, 4800; no
    // overlap gives 0.
    const int width = std::min(shotSize.cx, imageSize.cx);
    const int height = std::min(shotSize.cy, imageSize.cy);
    int points = 0;
    int same = 0;
    for (int y = 0; y < height; y += step) {
        for (int x = 0; x < width; x += step) {
            ++points;
            same += shown[static_cast<size_t>(y * shotSize.cx + x)] ==
                            drawn[static_cast<size_t>(y * imageSize.cx + x)]
                        ? 1
                        : 0;
        }
    }
    return points == 0 ? 0.0 : static_cast<double>(same) / points;
}

std::filesystem::path SaveScreenshot(HWND window, const std::string& name) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpMessages(50);
    const std::filesystem::path file = ScreenshotFolder() / (name + ".png");
    const ScopedBitmap picture = CaptureWindow(window);
    if (!SaveBitmapAsPng(picture.Get(), file)) {
        ADD_FAILURE() << "the picture " << name << " could not be taken";
        return {};
    }
    const std::filesystem::path reference =
        ExecutableFolder().parent_path() / L"reference" / (name + ".png");
    // A missing reference only saves the picture; an existing one must match byte for byte.
    if (FileExists(reference) && ReadFileBytes(reference) != ReadFileBytes(file)) {
        ADD_FAILURE() << "the picture " << name << " is not its reference: compare "
                      << file.string() << " with tests/win/reference/" << name << ".png";
    }
    return file;
}

LRESULT SendMouse(HWND window, UINT message, int x, int y, WPARAM keys) {
    return SendMessageW(window, message, keys,
                        MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

COLORREF ScreenPixel(int x, int y) {
    WindowDc screen(nullptr);
    // Reads the screen itself, so a window lying over this point shows instead.
    return GetPixel(screen.Get(), x, y);
}

COLORREF ClientPixel(HWND window, int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    return ScreenPixel(at.x, at.y);
}

namespace {

void SendKey(WORD virtualKey, bool extended, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    // Flagged extended when the caller asks or the key is in the extended block.
    input.ki.dwFlags = (extended || IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0u) |
                       (release ? KEYEVENTF_KEYUP : 0u);
    SendInput(1, &input, sizeof(input));
}

void SendMouseInput(DWORD flags, POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the primary screen.
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
}

void MoveTo(HWND window, POINT client) {
    ClientToScreen(window, &client);
    // Moves with SetCursorPos rather than SendInput, then pumps so the move is handled.
    SetCursorPos(client.x, client.y);
    PumpMessages(10);
}

void MouseButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // No position is given, so the button acts wherever the cursor is.
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
    PumpMessages(20);
}

}  // namespace

bool IsExtendedKey(WORD virtualKey) {
    switch (virtualKey) {
        case VK_RCONTROL:
        case VK_RMENU:
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_DIVIDE:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS:
            return true;
        default:
            return false;
    }
}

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
            // wVk stays zero and wScan carries one UTF-16 unit, so a character outside the BMP
            // goes as two packets, one per surrogate.
            input.ki.wScan = character;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
}

void MoveMouseTo(POINT screen) {
    SendMouseInput(0, screen);
}

void ClickAt(POINT screen, bool right) {
    MoveMouseTo(screen);
    SendMouseInput(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, screen);
    // Down and up are sent with no pumping between or after; the caller dispatches the messages.
    SendMouseInput(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, screen);
}

void LeftButton(POINT screen, bool down) {
    SendMouseInput(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP, screen);
}

void ClickAt(HWND window, int x, int y, bool right) {
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    ClickAt(screen, right);
}

void RealClick(HWND window, int x, int y) {
    MoveTo(window, POINT{x, y});
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    PumpMessages(30);
}

void RealDrag(HWND window, POINT from, POINT to) {
    MoveTo(window, from);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    // A stop halfway makes the target see motion during the drag; the halves are integer.
    MoveTo(window, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(window, to);
    MouseButton(MOUSEEVENTF_LEFTUP);
    PumpMessages(30);
}

void RealType(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        // Only the low byte, the virtual key, is kept; the shift state in the high byte is not
        // pressed.
        const WORD key = static_cast<WORD>(LOBYTE(VkKeyScanW(static_cast<wchar_t>(*c))));
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
        inputs[0].ki.wVk = inputs[1].ki.wVk = key;
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        // Press and release go in one SendInput call, so they reach the queue together.
        SendInput(2, inputs, sizeof(INPUT));
        PumpMessages(20);
    }
}

}  // namespace ventrio::test
