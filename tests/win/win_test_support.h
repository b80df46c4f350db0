// Helpers shared by the Windows tests: message pumping, a recording top-level host window, and
// screenshots written into the build folder.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "panels/win/settings_panel.h"
#include "platform/win/window.h"
#include "profiles/profile_operations.h"

namespace ventrio::test {

// Dispatches the thread's messages for `milliseconds`.
void PumpMessages(DWORD milliseconds);
// Dispatches messages until `done` holds or `timeout` milliseconds have passed; returns `done`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeout = 5000);

// A fresh folder under the system's temporary folder, removed with its contents when it goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

// A plain top-level window that records the messages its children send it.
class HostWindow : public Window {
  public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    explicit HostWindow(SIZE size = SIZE{400, 300}, COLORREF background = RGB(40, 40, 48));
    ~HostWindow() override;

    std::vector<Received> Messages(UINT message) const;
    void Clear() { m_received.clear(); }

  protected:
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnMeasureItem(MEASUREITEMSTRUCT& item) override;
    bool OnDrawItem(DRAWITEMSTRUCT& item) override;

  private:
    HBRUSH m_background;
    std::vector<Received> m_received;
};

// The folder the tests write their pictures into: screenshots/ in the build folder.
std::filesystem::path ScreenshotFolder();
// Repaints the window and writes what the screen shows of it to ScreenshotFolder()/<name>.png;
// returns the file (empty when the picture could not be taken). A picture with a reference of its
// name (tests/win/reference, copied beside the screenshots at build time) must be that reference
// to the byte, which the PNG encoder makes of the same pixels only: the test fails otherwise. A
// change meant to show differently replaces the reference with the new screenshot.
std::filesystem::path SaveScreenshot(HWND window, const std::string& name);

// The header of a 32-bit bitmap of `size` with its top row first, as the tests read and draw them.
BITMAPINFO TopDownBitmapInfo(SIZE size);

// A bitmap's pixels, top row first, as 0x00RRGGBB; `size` receives its size.
std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, SIZE& size);

// How much of `image` the window shows where the image would be drawn at its client's top-left
// corner: the share of points (every `step` pixels both ways, over the part both cover) whose
// colour is the image's. 1 for a window that shows the image and nothing else over it.
double ShareShowing(HWND window, HBITMAP image, int step = 5);

// Sends a mouse message with a client position to a window, as the system would.
LRESULT SendMouse(HWND window, UINT message, int x, int y, WPARAM keys = 0);

// The colour of one pixel of the screen.
COLORREF ScreenPixel(int x, int y);
// The colour of the screen at a client position of a window.
COLORREF ClientPixel(HWND window, int x, int y);

// Real input through the system's queue (SendInput), so that focus, capture and the double-click
// rule apply: a left click, or a press at `from` dragged to `to`, at client positions of
// `window`; then the messages are dispatched.
void RealClick(HWND window, int x, int y);
void RealDrag(HWND window, POINT from, POINT to);
// Types the characters (digits and letters) as key presses and releases.
void RealType(const char* text);

// Real input through the system's input queue (SendInput), for the code that only real input
// reaches: hooks, focus, capture, dialog keys and menus. The events go where the system sends
// them: keys to the focused window, clicks to the window under the point (or the capture).
// Keys of the keyboard's extended block (right Ctrl, arrows, ...) are sent as such.
bool IsExtendedKey(WORD virtualKey);
void PressKey(WORD virtualKey, bool extended = false);
void ReleaseKey(WORD virtualKey, bool extended = false);
void TapKey(WORD virtualKey, bool extended = false);  // press and release
// Each character as a press and a release of its own (a Unicode packet).
void TypeText(std::wstring_view text);
// Moves the pointer to `screen` (as the mouse would) and presses and releases the left or right
// button there.
void MoveMouseTo(POINT screen);
void ClickAt(POINT screen, bool right = false);
// The left button pressed (or released) at a screen point, for drags.
void LeftButton(POINT screen, bool down);
// The same at a client position of `window`.
void ClickAt(HWND window, int x, int y, bool right = false);

// A colour chooser that is always cancelled, or that answers with `colour` when it has one;
// remembers how often it was asked, and for which owners.
class NoColourChooser final : public ColourChooser {
  public:
    std::optional<COLORREF> ChooseColour(HWND owner) override {
        ++asked;
        owners.push_back(owner);
        return answer;
    }
    std::optional<COLORREF> answer;
    int asked = 0;
    std::vector<HWND> owners;
};

// File dialogs that answer with `choice` (nullopt: cancelled) and remember what they proposed.
class ChosenFileDialogs final : public ProfileFileDialogs {
  public:
    std::optional<std::filesystem::path> ChooseImportFile(
        const std::filesystem::path& proposed) override {
        proposals.push_back(proposed);
        return choice;
    }
    std::optional<std::filesystem::path> ChooseExportFile(
        const std::filesystem::path& proposed) override {
        proposals.push_back(proposed);
        return choice;
    }
    std::optional<std::filesystem::path> choice;
    std::vector<std::filesystem::path> proposals;
};

}  // namespace ventrio::test
