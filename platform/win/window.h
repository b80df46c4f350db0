// The window framework: one base for every window, subclassed control and dialog of the program.
// A static procedure finds the object behind the window and hands it each message; the default
// HandleMessage decodes the common messages into On... handlers, each of which returns whether it
// handled the message (false lets the default processing run). A window that paints itself says
// once what it paints on (SetPaintSurface) and draws in Paint; the base answers WM_PAINT and
// WM_PRINTCLIENT by painting off screen and copying the result in one block, and never erases.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>

#include "platform/win/handles.h"

namespace ventrio {

// The result of a handled message; nullopt sends it on to the default processing.
using MessageResult = std::optional<LRESULT>;

// The module whose resources and window classes the program uses.
HINSTANCE ProgramInstance();

class Window {
  public:
    Window() = default;
    // Destroys the window if it still exists. A class that owns child windows as members calls
    // Destroy() in its own destructor, so no message reaches it half-destroyed.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return m_hwnd; }

    // Registers a window class of ours once per process; later calls with the same name do
    // nothing. Returns false when the class cannot be registered.
    static bool RegisterWindowClass(const wchar_t* name, UINT style = CS_DBLCLKS,
                                    HBRUSH background = nullptr);

    // The object behind a window of ours; nullptr for any other window.
    static Window* FromHandle(HWND window);

    // Destroys the window; the object stays and can be created again.
    void Destroy();

    // Offers a message retrieved by a message loop before it is dispatched; true swallows it.
    // Loops ask every window of ours from the message's target up to its top-level window.
    virtual bool PreTranslateMessage(MSG& message);

    // An in-place editor wants Enter, Tab, Escape and Space for itself, even inside windows that
    // keep those keys from their controls.
    virtual bool WantsEditingKeys() const { return false; }

    // Paints the window's client area into `target` as the window shows it (the double buffer
    // included); also what WM_PRINTCLIENT does. Does nothing for a window that does not paint
    // itself.
    void PaintTo(HDC target);

  protected:
    // What a window that paints itself paints on. Each paint starts from a copy of `base` (the
    // window keeps owning it), or from a blank surface of the client's size without one. The
    // surface gets a transparent text background, white text and `font` before Paint runs. With a
    // `traceName` each paint reports
    // "<name> Onpaint:memdc!=Null\n", or "...==Null\n" when no off-screen surface could be made
    // (and then paints nothing).
    // An owner-drawn control leaves WM_PAINT to the system, which asks the parent to draw it;
    // the request reaches DrawItem, which paints through PaintTo.
    struct PaintSurface {
        HBITMAP base = nullptr;
        HFONT font = nullptr;
        const char* traceName = nullptr;
        bool ownerDrawn = false;
    };
    void SetPaintSurface(const PaintSurface& surface);
    // Draws the window on the off-screen surface; `client` is the client rectangle.
    virtual void Paint(HDC, const RECT&) {}

    // Creates a window of a class registered with RegisterWindowClass.
    bool CreateOfClass(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle,
                       const RECT& rect, HWND parent, UINT_PTR idOrMenu);
    // Takes over an existing window of any class (a system control): its messages come here
    // first and go on to its own procedure when not handled.
    bool Subclass(HWND window);

    // Every message of the window.
    virtual MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The default processing of the message being handled, run at once for windows and
    // subclassed controls. A dialog's default processing cannot run inside its procedure, so for
    // dialogs the call only asks for it to run after the handler returns.
    LRESULT Default();

    virtual bool OnDestroy() { return false; }
    virtual bool OnNcPaint(HRGN) { return false; }
    virtual bool OnTimer(UINT_PTR) { return false; }
    virtual bool OnMouseMove(UINT, POINT) { return false; }
    virtual bool OnLButtonDown(UINT, POINT) { return false; }
    virtual bool OnLButtonUp(UINT, POINT) { return false; }
    virtual bool OnLButtonDoubleClick(UINT, POINT) { return false; }
    virtual bool OnRButtonDown(UINT, POINT) { return false; }
    // `delta` in multiples of WHEEL_DELTA, positive away from the user; `screen` in screen
    // coordinates.
    virtual bool OnMouseWheel(UINT, int, POINT) { return false; }
    virtual bool OnMouseLeave() { return false; }
    virtual bool OnCaptureChanged(HWND) { return false; }
    virtual bool OnKillFocus(HWND) { return false; }
    virtual bool OnKeyDown(UINT, LPARAM) { return false; }
    virtual bool OnChar(wchar_t, LPARAM) { return false; }
    virtual bool OnSize(UINT, int, int) { return false; }
    virtual bool OnClose() { return false; }
    virtual bool OnSysCommand(UINT, LPARAM) { return false; }
    virtual bool OnCommand(int, int, HWND) { return false; }
    virtual bool OnVScroll(int, int, HWND) { return false; }
    virtual bool OnHScroll(int, int, HWND) { return false; }
    // Owner-drawn menu items and controls that are not ours; our controls draw themselves.
    virtual bool OnDrawItem(DRAWITEMSTRUCT&) { return false; }
    virtual bool OnMeasureItem(MEASUREITEMSTRUCT&) { return false; }

    // A control of ours draws itself when its parent is asked to draw it.
    virtual bool DrawItem(DRAWITEMSTRUCT&) { return false; }

    // Called once the window is gone and none of its messages is being handled any more (a
    // window destroyed from inside one of its own handlers gets it when that handler has
    // returned): the one moment an object that owns itself may delete itself.
    virtual void PostNcDestroy() {}

  private:
    friend class Dialog;
    enum class Kind { None, Window, Subclass, Dialog };
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool defaultDone = false;
        bool defaultDeferred = false;  // a dialog's default processing runs after the handler
        LRESULT defaultResult = 0;
    };

    static LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK SubclassProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    void Attach(HWND window, Kind kind);
    void Detach();
    // The window has received its last message; PostNcDestroy runs now or, when a handler of
    // this object is still on the stack, as the outermost one returns.
    void FinalMessage();
    // Paints `area` of the client (all of it when null) off screen and copies it to `target`.
    void PaintBuffered(HDC target, const RECT* area = nullptr);
    // Runs HandleMessage with the message recorded for Default(); `handled` tells whether the
    // result stands or the default processing still has to run.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT RunDefault(const CurrentMessage& current);

    HWND m_hwnd = nullptr;
    Kind m_kind = Kind::None;
    CurrentMessage* m_current = nullptr;
    int m_dispatchDepth = 0;
    bool m_finalPending = false;
    std::optional<PaintSurface> m_paintSurface;
    // The off-screen surface, kept from one paint to the next while the size stays.
    ScopedBitmap m_scratch;
    SIZE m_scratchSize{};
    KeptBitmapDc m_scratchDc;  // after the surface: it gives the surface back before it goes
};

// Dialogs come from templates that hold no controls; the program creates its controls at run
// time. Modal dialogs run their own message loop so that every window of ours sees the
// messages before they are dispatched (PreTranslateMessage).
class Dialog : public Window {
  public:
    explicit Dialog(int templateId) : m_templateId(templateId) {}

    // Runs the dialog modally with `owner` disabled meanwhile. Returns the value given to
    // EndDialog, or -1 when the dialog could not be created. When `owner` is a modal dialog of
    // ours that is ended meanwhile, or is destroyed, this one ends too (returning -1, or the
    // value given to EndDialog).
    INT_PTR DoModal(HWND owner);
    // Creates the dialog modeless; it shows when its template is visible or when shown.
    bool Create(HWND parent);
    // Ends a modal run with `result`.
    void EndDialog(INT_PTR result);
    bool IsModalRunning() const { return m_running; }

  protected:
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Returns whether the system should give the focus to the first control.
    virtual bool OnInitDialog() { return true; }
    // OK and Cancel end a modal run.
    bool OnCommand(int id, int code, HWND control) override;

  private:
    friend class Window;
    static INT_PTR CALLBACK DialogProcedure(HWND, UINT, WPARAM, LPARAM);

    int m_templateId;
    bool m_running = false;
    bool m_ended = false;
    INT_PTR m_result = -1;
};

// The window timers a control starts and stops; tests put in a stand-in and deliver the ticks
// themselves, so nothing depends on the wall clock.
class WindowTimers {
  public:
    virtual ~WindowTimers() = default;
    virtual void Start(HWND window, UINT_PTR id, UINT milliseconds) {
        SetTimer(window, id, milliseconds, nullptr);
    }
    virtual void Stop(HWND window, UINT_PTR id) { KillTimer(window, id); }
};
// The system's timers.
WindowTimers& SystemTimers();

// Installs `procedure` as a subclass of `window`, with `data` handed to each of its calls; the one
// way this program subclasses a window. False when it cannot.
bool InstallSubclass(HWND window, SUBCLASSPROC procedure, DWORD_PTR data);
void RemoveSubclass(HWND window, SUBCLASSPROC procedure);
// The data `procedure` was installed with on `window`; nullopt when it is not installed there.
std::optional<DWORD_PTR> SubclassData(HWND window, SUBCLASSPROC procedure);
// From inside a subclass procedure: the next older subclass, or the window's own procedure.
LRESULT CallNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The client size of a window.
SIZE ClientSize(HWND window);

// Puts a window in the middle of its owner when that is visible, else of the work area of its
// monitor.
void CenterWindow(HWND window);

// Offers a message to every window of ours from its target up to the top-level window.
bool PreTranslateThroughParents(MSG& message);

// The key filter of the skinned pages and dialogs, which close only through their own buttons:
// true for the key messages (down and up, plain and system) of Enter, Space, Escape and F1,
// except when they go to a window that wants editing keys.
bool IsSwallowedDialogKey(const MSG& message);
// A key message of the Windows keys, which the skinned dialogs keep from opening the Start menu;
// only key messages, so that a typed "[" or "\", whose character code is the same number,
// still arrives.
bool IsWindowsKeyMessage(const MSG& message);

}  // namespace ventrio
