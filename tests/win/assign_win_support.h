// What the assignment tests drive their menus and dialogs with: real input through the system's
// input queue (SendInput), and a script that runs step by step from a timer while a menu or a
// modal dialog holds the thread in its own loop.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ventrio::test {

// The platform's name of a key, from the same keystroke data a key message carries.
std::wstring PlatformKeyName(WORD virtualKey);

// The popup menu windows on the screen, in the order they opened.
std::vector<HWND> VisibleMenuWindows();
// The middle of item `index` of the menu shown in `menuWindow`, in screen coordinates.
POINT MenuItemCentre(HWND menuWindow, int index);
// The visible dialog window (class #32770) owned by `owner`; null while there is none.
HWND OwnedDialog(HWND owner);
// The message box owned by `owner`: its caption and text read, then Enter pressed to close it.
// False while there is none.
struct MessageBoxSeen {
    std::wstring caption;
    std::wstring text;
};
bool ReadAndConfirmMessageBox(HWND owner, MessageBoxSeen& seen);
// The middle of a client rectangle of `window`, in screen coordinates.
POINT ScreenPointOf(HWND window, int x, int y);

// A file of this name in the temporary folder, removed if it is there.
std::filesystem::path ScratchFile(const std::wstring& name);

// Writes what the screen shows in `rect` to ScreenshotFolder()/<name>.png.
std::filesystem::path SaveScreenRect(const RECT& rect, const std::string& name);

// Steps run one after the other from a 60 ms timer; a step that returns false is tried again at
// the next tick. When the script has not finished after `maxTicks`, `bailOut` runs at every tick
// (it should end whatever modal loop holds the thread) and the script counts as failed.
class InputScript {
  public:
    using Step = std::function<bool()>;
    InputScript(std::vector<Step> steps, std::function<void()> bailOut, int maxTicks = 120);
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    bool Finished() const { return m_next == m_steps.size(); }
    // The index of the step the script stopped at when it did not finish.
    size_t StoppedAt() const { return m_next; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    std::vector<Step> m_steps;
    std::function<void()> m_bailOut;
    int m_maxTicks;
    int m_ticks = 0;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
};

}  // namespace ventrio::test
