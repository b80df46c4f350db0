/*
 * Implements the Win32 helpers that the assignment tests use to drive menus and dialogs. Popup
 * menu windows are found by the #32768 class. Dialogs are found by the #32770 class and their
 * owner, and message boxes are read through the same lookup. InputScript runs its steps from a
 * thread timer that SetTimer creates with no window, so the callback fires from whatever message
 * loop holds the thread, whether a menu's or a modal dialog's. Tick reaches the live script only
 * through g_script, which the constructor sets and the destructor clears, so only one script can
 * be driven at a time.
 */
#include "tests/win/assign_win_support.h"

#include "platform/win/handles.h"
#include "platform/win/screen_capture.h"
#include "tests/win/win_test_support.h"

namespace ventrio::test {
namespace {

// Only the most recently constructed script is reachable here, and destroying any script clears
// it.
InputScript* g_script = nullptr;

// EnumWindows callback that always returns TRUE, so every top-level window is visited and each
// visible one of the menu class is collected.
BOOL CALLBACK CollectMenuWindow(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    if (IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 &&
        wcscmp(name, L"#32768") == 0) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    return TRUE;
}

}  // namespace

std::wstring PlatformKeyName(WORD virtualKey) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Builds a key message's lParam layout: scan code in bits 16 to 23 and the extended flag in
    // bit 24. Bit 25 stays clear, so GetKeyNameTextW can tell extended keys from their plain
    // twins.
    const LONG keystroke =
        static_cast<LONG>((scan << 16) | (IsExtendedKey(virtualKey) ? 1u << 24 : 0u));
    wchar_t name[32] = {};
    GetKeyNameTextW(keystroke, name, 32);
    return name;
}

std::vector<HWND> VisibleMenuWindows() {
    std::vector<HWND> found;
    EnumWindows(&CollectMenuWindow, reinterpret_cast<LPARAM>(&found));
    // Windows are listed from the top of the z-order: the menu opened last comes first.
    return {found.rbegin(), found.rend()};
}

POINT MenuItemCentre(HWND menuWindow, int index) {
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    RECT item{};
    // A null window with a popup menu handle lets GetMenuItemRect find the menu's own window; the
    // rectangle comes back in screen coordinates.
    GetMenuItemRect(nullptr, menu, static_cast<UINT>(index), &item);
    // Integer midpoint, for example an item spanning x 315 to 445 and y 214 to 232 gives (380,
    // 223).
    return POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

HWND OwnedDialog(HWND owner) {
    // Walks every top-level window of the dialog class and returns the first visible one owned by
    // `owner`, so a message box counts as well.
    for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); window != nullptr;
         window = FindWindowExW(nullptr, window, L"#32770", nullptr)) {
        if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == owner) {
            return window;
        }
    }
    return nullptr;
}

bool ReadAndConfirmMessageBox(HWND owner, MessageBoxSeen& seen) {
    HWND box = OwnedDialog(owner);
    if (box == nullptr) {
        return false;
    }
    wchar_t buffer[256] = {};
    GetWindowTextW(box, buffer, 256);
    seen.caption = buffer;
    // The message box's text is its static control without an id.
    GetDlgItemTextW(box, 0xFFFF, buffer, 256);
    seen.text = buffer;
    // Enter goes through the input queue and activates the box's default button, which closes it.
    TapKey(VK_RETURN);
    return true;
}

POINT ScreenPointOf(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

std::filesystem::path ScratchFile(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::filesystem::path file = std::filesystem::path(folder) / name;
    std::error_code ignored;
    // The error_code overload keeps a missing file from throwing, so a first run behaves like
    // later ones.
    std::filesystem::remove(file, ignored);
    return file;
}

std::filesystem::path SaveScreenRect(const RECT& rect, const std::string& name) {
    const std::filesystem::path file = ScreenshotFolder() / (name + ".png");
    const ScopedBitmap picture = CaptureScreenRect(rect);
    // An empty path signals a failed save, which is what the tests' `picture.empty()` checks
    // catch.
    return SaveBitmapAsPng(picture.Get(), file) ? file : std::filesystem::path();
}

InputScript::InputScript(std::vector<Step> steps, std::function<void()> bailOut, int maxTicks)
    : m_steps(std::move(steps)), m_bailOut(std::move(bailOut)), m_maxTicks(maxTicks) {
    g_script = this;
    // With a null window, the timer id argument is ignored and SetTimer returns a new id, which
    // the destructor passes to KillTimer.
    m_timer = SetTimer(nullptr, 0, 60, &InputScript::Tick);
}

InputScript::~InputScript() {
    KillTimer(nullptr, m_timer);
    g_script = nullptr;
}

void CALLBACK InputScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    InputScript* script = g_script;
    // Once every step has run, the timer keeps firing but does nothing until the script is
    // destroyed.
    if (script == nullptr || script->Finished()) {
        return;
    }
    // With the default 120 ticks of 60 ms, bailOut starts after about 7.2 seconds and repeats each
    // tick until the modal loop ends; Finished stays false.
    if (++script->m_ticks > script->m_maxTicks) {
        script->m_bailOut();
        return;
    }
    // A step may pump messages (a screenshot does); the timer must not run the next one inside it.
    g_script = nullptr;
    // A step returning false is retried at the next tick. m_next is in range here because the
    // Finished check above returned early at the end.
    if (script->m_steps[script->m_next]()) {
        ++script->m_next;
    }
    g_script = script;
}

}  // namespace ventrio::test
