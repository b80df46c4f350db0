/*
 * Binds C++ window objects to Win32 windows and routes their messages through one virtual handler,
 * with a per-process subclass chain in place of the common controls' subclassing. An object is
 * found through the window's user data (our classes, set at WM_NCCREATE), the dialog's user slot
 * (set at WM_INITDIALOG) or its chain entry's data (subclasses). Every procedure funnels into
 * Dispatch, which lets Default run the default processing once and defers PostNcDestroy until no
 * dispatch runs. Modal dialogs run their own loop over a modeless dialog, and painting goes
 * through an off-screen bitmap kept between paints.
 */
#include "platform/win/window.h"

#include <commctrl.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/trace.h"

namespace ventrio {
namespace {

// Every subclass of ours has its own procedure, so one id tells them apart from other code's.
constexpr UINT_PTR kSubclassId = 0x56454E54;

// Coordinates in lParam are signed 16-bit values: going through short keeps positions left of or
// above the client area negative, e.g. 0xFFFF becomes -1 rather than 65535.
POINT PointFromLParam(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

// Window classes and dialog templates are looked up in the executable's own module.
HINSTANCE ProgramInstance() {
    return GetModuleHandleW(nullptr);
}

// Registering twice is not an error here: a class the module already knows is reported as
// registered and keeps its first style and background. Every class registered here gets
// WindowProcedure, which is how FromHandle recognises its windows.
bool Window::RegisterWindowClass(const wchar_t* name, UINT style, HBRUSH background) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(ProgramInstance(), name, &existing)) {
        return true;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &Window::WindowProcedure;
    wc.hInstance = ProgramInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

// Detaching first clears the window's pointer to this object, so the messages DestroyWindow sends,
// WM_NCDESTROY among them, no longer reach an object that is being destroyed.
Window::~Window() {
    if (m_hwnd != nullptr) {
        HWND window = m_hwnd;
        Detach();
        DestroyWindow(window);
    }
}

// The object sits in one place per kind of window: the user data of a window of our classes, the
// dialog's own user slot, or the reference data of our subclass.
Window* Window::FromHandle(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    // The class's procedure, not the window's current one, identifies our classes, so a window of
    // ours that is also subclassed is still found through its user data.
    if (GetClassLongPtrW(window, GCLP_WNDPROC) ==
        reinterpret_cast<ULONG_PTR>(&Window::WindowProcedure)) {
        return reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (GetWindowLongPtrW(window, DWLP_DLGPROC) ==
        reinterpret_cast<LONG_PTR>(&Dialog::DialogProcedure)) {
        return reinterpret_cast<Window*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    // Otherwise the window is ours only if our subclass procedure is live in its chain; the
    // entry's data is the object pointer stored by Attach.
    const std::optional<DWORD_PTR> data = SubclassData(window, &Window::SubclassProcedure);
    return data ? reinterpret_cast<Window*>(*data) : nullptr;
}

void Window::SetPaintSurface(const PaintSurface& surface) {
    m_paintSurface = surface;
}

// Without a paint surface nothing is drawn; no area is given, so the whole client is painted.
void Window::PaintTo(HDC target) {
    if (m_paintSurface) {
        PaintBuffered(target);
    }
}

// Paints into a bitmap kept between calls and copies the painted part to target. The bitmap is
// remade only when the client size changes, e.g. from 200x100 to 220x100. With a null target no
// bitmap is made and memory stays null, so the call only traces and returns. area limits drawing
// and copying to its intersection with the client; null means all of it.
void Window::PaintBuffered(HDC target, const RECT* area) {
    const PaintSurface& surface = *m_paintSurface;
    RECT client{};
    GetClientRect(m_hwnd, &client);
    if (target != nullptr &&
        (!m_scratch || m_scratchSize.cx != client.right || m_scratchSize.cy != client.bottom)) {
        m_scratchDc.Release();
        m_scratch.Reset(CreateCompatibleBitmap(target, client.right, client.bottom));
        m_scratchSize = SIZE{client.right, client.bottom};
    }
    const HDC memory = target != nullptr ? m_scratchDc.Select(target, m_scratch.Get()) : nullptr;
    if (memory == nullptr) {
        if (surface.traceName != nullptr) {
            TraceF("%s Onpaint:memdc==Null\n", surface.traceName);
        }
        return;
    }
    if (surface.traceName != nullptr) {
        TraceF("%s Onpaint:memdc!=Null\n", surface.traceName);
    }
    // The context lives from one paint to the next; what a painter changes in it goes with the
    // paint.
    const DcStateGuard state(memory);
    // Only what needs painting is drawn and copied: the rest of the surface stays as it was.
    RECT part = client;
    // An update area wholly outside the client leaves nothing to paint.
    if (area != nullptr && !IntersectRect(&part, &client, area)) {
        return;
    }
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    // Clipping keeps Paint, which is still handed the whole client rectangle, from changing pixels
    // outside the part that is copied.
    ScopedRegion clip(CreateRectRgnIndirect(&part));
    SelectClipRgn(memory, clip.Get());
    // Every paint starts from the untouched background: drawn over the previous paint, the
    // half-transparent edges of the overlays would thicken, and a hover mark larger than its
    // normal one would stay on the picture after the highlight went.
    if (surface.base != nullptr) {
        // The base bitmap is selected into a temporary context only for this copy and is read at
        // the same coordinates as the client.
        ScopedMemoryDc background(CreateCompatibleDC(target));
        SelectGuard selectBackground(background.Get(), surface.base);
        BitBlt(memory, part.left, part.top, width, height, background.Get(), part.left, part.top,
               SRCCOPY);
    }
    // Every Paint call starts with the surface's font, a transparent text background and white
    // text.
    SelectGuard selectFont(memory, surface.font);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(255, 255, 255));
    Paint(memory, client);
    // Only the clipped part goes to the target, at the same position it has in the bitmap.
    BitBlt(target, part.left, part.top, width, height, memory, part.left, part.top, SRCCOPY);
}

// The object stays attached here: the WM_NCDESTROY this sends detaches it and may end it through
// PostNcDestroy.
void Window::Destroy() {
    if (m_hwnd != nullptr) {
        DestroyWindow(m_hwnd);
    }
}

// Returning false lets PreTranslateThroughParents ask the parent next and, past the top-level
// window, lets the loop translate and dispatch the message.
bool Window::PreTranslateMessage(MSG&) {
    return false;
}

// Attachment happens inside CreateWindowExW, at WM_NCCREATE through the this pointer in the create
// parameters, so m_hwnd tells whether it went through; that needs a class whose procedure is
// WindowProcedure. An object already attached refuses.
bool Window::CreateOfClass(const wchar_t* className, const wchar_t* title, DWORD style,
                           DWORD exStyle, const RECT& rect, HWND parent, UINT_PTR idOrMenu) {
    if (m_hwnd != nullptr) {
        return false;
    }
    CreateWindowExW(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(idOrMenu),
                    ProgramInstance(), this);
    return m_hwnd != nullptr;
}

// False when already attached, when window is null, or when the subclass cannot be installed, in
// which case Attach leaves m_hwnd null.
bool Window::Subclass(HWND window) {
    if (m_hwnd != nullptr || window == nullptr) {
        return false;
    }
    Attach(window, Kind::Subclass);
    return m_hwnd != nullptr;
}

// Records the window and where its object pointer lives; a subclass is installed first and, if
// that fails, nothing is recorded. Windows of our classes and dialogs keep the pointer in their
// own slots, a subclass in its chain entry's data.
void Window::Attach(HWND window, Kind kind) {
    if (kind == Kind::Subclass &&
        !InstallSubclass(window, &Window::SubclassProcedure, reinterpret_cast<DWORD_PTR>(this))) {
        return;
    }
    m_hwnd = window;
    m_kind = kind;
    if (kind == Kind::Window) {
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    } else if (kind == Kind::Dialog) {
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    }
}

// Undoes Attach for the kind recorded, so later messages to the window find no object; unattached
// it does nothing.
void Window::Detach() {
    if (m_hwnd == nullptr) {
        return;
    }
    switch (m_kind) {
        case Kind::Window:
            SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
            break;
        case Kind::Dialog:
            SetWindowLongPtrW(m_hwnd, DWLP_USER, 0);
            break;
        case Kind::Subclass:
            RemoveSubclass(m_hwnd, &Window::SubclassProcedure);
            break;
        case Kind::None:
            break;
    }
    m_hwnd = nullptr;
    m_kind = Kind::None;
}

// Runs HandleMessage with this message recorded as current, so Default inside it knows what to
// pass on; saving and restoring the previous record lets handlers send messages that come back
// here re-entrantly. A dialog message whose handler called Default is reported unhandled so the
// dialog manager does its default; a value from HandleMessage is handled; otherwise the result of
// any Default call is used, handled only if Default ran.
LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    CurrentMessage current{message, wParam, lParam};
    CurrentMessage* previous = std::exchange(m_current, &current);
    ++m_dispatchDepth;
    const MessageResult result = HandleMessage(message, wParam, lParam);
    --m_dispatchDepth;
    m_current = previous;
    LRESULT value = 0;
    if (current.defaultDeferred) {
        handled = false;
    } else if (result) {
        handled = true;
        value = *result;
    } else {
        handled = current.defaultDone;
        value = current.defaultResult;
    }
    // The object may delete itself here: nothing below touches it.
    if (m_dispatchDepth == 0 && std::exchange(m_finalPending, false)) {
        PostNcDestroy();
    }
    return value;
}

// Called after WM_NCDESTROY. When a handler of this object is still running further up the stack,
// PostNcDestroy waits until the outermost Dispatch returns, since it may delete the object.
void Window::FinalMessage() {
    if (m_dispatchDepth > 0) {
        m_finalPending = true;
    } else {
        PostNcDestroy();
    }
}

// For our classes the default is DefWindowProcW, for subclasses the next older procedure in the
// chain; dialogs get theirs from the dialog manager once their procedure returns FALSE.
LRESULT Window::RunDefault(const CurrentMessage& current) {
    switch (m_kind) {
        case Kind::Window:
            return DefWindowProcW(m_hwnd, current.message, current.wParam, current.lParam);
        case Kind::Subclass:
            return CallNextSubclass(m_hwnd, current.message, current.wParam, current.lParam);
        case Kind::Dialog:
        case Kind::None:
            break;
    }
    return 0;
}

// Runs the default processing of the current message at most once; later calls return the stored
// result. Outside a dispatch it does nothing and returns 0. For a dialog it only marks the message
// so that Dispatch reports it unhandled; no default result is computed.
LRESULT Window::Default() {
    if (m_current == nullptr) {
        return 0;
    }
    if (!m_current->defaultDone) {
        m_current->defaultDone = true;
        if (m_kind == Kind::Dialog) {
            m_current->defaultDeferred = true;
        } else {
            m_current->defaultResult = RunDefault(*m_current);
        }
    }
    return m_current->defaultResult;
}

// Unpacks each message's parameters and calls the matching On handler; true from it makes the
// message handled with 0 (TRUE for the item messages), false leaves nullopt so Dispatch uses any
// Default result instead.
MessageResult Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            if (OnDestroy()) {
                return 0;
            }
            break;
        case WM_PAINT:
            // A surface marked ownerDrawn is left to the window's own WM_PAINT handling; others
            // are painted here within the update rectangle.
            if (m_paintSurface && !m_paintSurface->ownerDrawn) {
                PaintScope paint(m_hwnd);
                PaintBuffered(paint.Dc(), &paint.Paint().rcPaint);
                return 0;
            }
            break;
        case WM_PRINTCLIENT:
            if (m_paintSurface && !m_paintSurface->ownerDrawn) {
                // WM_PRINTCLIENT brings its context in wParam and has no update area, so the whole
                // client is painted.
                PaintBuffered(reinterpret_cast<HDC>(wParam));
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            // Everything is painted off screen and copied in one block; erasing first would
            // only flicker.
            if (m_paintSurface) {
                return 1;
            }
            break;
        case WM_NCPAINT:
            if (OnNcPaint(reinterpret_cast<HRGN>(wParam))) {
                return 0;
            }
            break;
        case WM_TIMER:
            if (OnTimer(wParam)) {
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
            if (OnMouseMove(static_cast<UINT>(wParam), PointFromLParam(lParam))) {
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
            if (OnLButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam))) {
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (OnLButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam))) {
                return 0;
            }
            break;
        case WM_LBUTTONDBLCLK:
            if (OnLButtonDoubleClick(static_cast<UINT>(wParam), PointFromLParam(lParam))) {
                return 0;
            }
            break;
        case WM_RBUTTONDOWN:
            if (OnRButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam))) {
                return 0;
            }
            break;
        case WM_MOUSEWHEEL:
            // The wheel delta is signed: one notch toward the user gives -120.
            if (OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                             PointFromLParam(lParam))) {
                return 0;
            }
            break;
        case WM_MOUSELEAVE:
            if (OnMouseLeave()) {
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            if (OnCaptureChanged(reinterpret_cast<HWND>(lParam))) {
                return 0;
            }
            break;
        case WM_KILLFOCUS:
            if (OnKillFocus(reinterpret_cast<HWND>(wParam))) {
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (OnKeyDown(static_cast<UINT>(wParam), lParam)) {
                return 0;
            }
            break;
        case WM_CHAR:
            if (OnChar(static_cast<wchar_t>(wParam), lParam)) {
                return 0;
            }
            break;
        case WM_CLOSE:
            if (OnClose()) {
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            if (OnSysCommand(static_cast<UINT>(wParam), lParam)) {
                return 0;
            }
            break;
        case WM_SIZE:
            if (OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam))) {
                return 0;
            }
            break;
        case WM_COMMAND:
            if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) {
                return 0;
            }
            break;
        case WM_VSCROLL:
            if (OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) {
                return 0;
            }
            break;
        case WM_HSCROLL:
            if (OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) {
                return 0;
            }
            break;
        case WM_DRAWITEM: {
            // A control that is a Window object draws itself first; the parent's OnDrawItem is
            // asked only when it does not. Menu items have no control window and go straight to
            // the parent.
            auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item.CtlType != ODT_MENU) {
                if (Window* control = FromHandle(item.hwndItem);
                    control != nullptr && control->DrawItem(item)) {
                    return TRUE;
                }
            }
            if (OnDrawItem(item)) {
                return TRUE;
            }
            break;
        }
        case WM_MEASUREITEM:
            if (OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) {
                return TRUE;
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Procedure of every class registered by RegisterWindowClass. Messages before WM_NCCREATE find no
// object in the user data and go to DefWindowProcW; at WM_NCCREATE the object arrives through the
// create parameters and attaches. After WM_NCDESTROY is answered the object detaches and gets its
// final call.
LRESULT CALLBACK Window::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        // A window created with null create parameters stays without an object.
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self != nullptr) {
            self->Attach(window, Kind::Window);
        }
    }
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    bool handled = false;
    LRESULT result = self->Dispatch(message, wParam, lParam, handled);
    if (!handled) {
        result = DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        self->Detach();
        self->FinalMessage();
    }
    return result;
}

// The procedure every Window subclass has in its window's chain; data is the object pointer stored
// by Attach. What the object leaves unhandled goes to the next older procedure.
LRESULT CALLBACK Window::SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Window*>(data);
    bool handled = false;
    LRESULT result = self->Dispatch(message, wParam, lParam, handled);
    if (!handled) {
        result = CallNextSubclass(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        self->Detach();
        self->FinalMessage();
    }
    return result;
}

// Runs the dialog modally with a loop of its own over a modeless dialog, so messages pass through
// PreTranslateThroughParents before the dialog manager. Returns -1 when already attached or when
// creation fails, otherwise the value given to EndDialog, or -1 if the loop ended another way.
INT_PTR Dialog::DoModal(HWND owner) {
    if (m_hwnd != nullptr) {
        return -1;
    }
    m_running = true;
    m_ended = false;
    m_result = -1;
    CreateDialogParamW(ProgramInstance(), MAKEINTRESOURCEW(m_templateId), owner,
                       &Dialog::DialogProcedure, reinterpret_cast<LPARAM>(this));
    if (m_hwnd == nullptr) {
        m_running = false;
        return -1;
    }
    // An owner already disabled, e.g. by an outer modal dialog, is left disabled afterwards.
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner) {
        EnableWindow(owner, FALSE);
    }
    // A dialog that ended during WM_INITDIALOG is never shown.
    if (!m_ended) {
        ShowWindow(m_hwnd, SW_SHOWNORMAL);
    }
    // A dialog run from inside another modal dialog of ours ends with it: the outer one could
    // not end while this loop runs.
    const auto* outer = dynamic_cast<const Dialog*>(FromHandle(owner));
    MSG message{};
    while (!m_ended && m_hwnd != nullptr && (outer == nullptr || !outer->m_ended)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // On WM_QUIT (0) the quit is posted again so the outer message loop stops too; on -1 the
        // loop just ends.
        if (got <= 0) {
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));  // for the outer loop
            }
            break;
        }
        // A message taken by a window's PreTranslateMessage, or by the dialog manager for keyboard
        // navigation, is not dispatched again.
        if (PreTranslateThroughParents(message) || IsDialogMessageW(m_hwnd, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The owner is enabled before the dialog goes, so that it gets the activation back.
    if (disableOwner) {
        EnableWindow(owner, TRUE);
    }
    // Destroy leads to WM_NCDESTROY, which detaches the object, so DoModal can run again later.
    Destroy();
    m_running = false;
    return m_result;
}

// Creates the dialog modelessly; m_running stays false, so OK and Cancel do not end it through
// OnCommand.
bool Dialog::Create(HWND parent) {
    if (m_hwnd != nullptr) {
        return false;
    }
    CreateDialogParamW(ProgramInstance(), MAKEINTRESOURCEW(m_templateId), parent,
                       &Dialog::DialogProcedure, reinterpret_cast<LPARAM>(this));
    return m_hwnd != nullptr;
}

// Only marks the dialog as ended; the modal loop sees the mark and destroys the window. For a
// dialog made by Create nothing else happens.
void Dialog::EndDialog(INT_PTR result) {
    m_result = result;
    m_ended = true;
    if (m_hwnd != nullptr) {
        PostMessageW(m_hwnd, WM_NULL, 0, 0);  // wakes the modal loop
    }
}

bool Dialog::OnCommand(int id, int, HWND) {
    if (m_running && (id == IDOK || id == IDCANCEL)) {
        EndDialog(id);
        return true;
    }
    return false;
}

// WM_INITDIALOG's return value tells the dialog manager whether to set the default focus, so it
// comes straight from OnInitDialog.
MessageResult Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return OnInitDialog() ? TRUE : FALSE;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

// Messages that come before WM_INITDIALOG find no object in DWLP_USER and get FALSE. Handled
// messages return TRUE with their result in DWLP_MSGRESULT, except those listed below.
INT_PTR CALLBACK Dialog::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        self->Attach(window, Kind::Dialog);
    } else {
        self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    if (self == nullptr) {
        return FALSE;
    }
    bool handled = false;
    const LRESULT result = self->Dispatch(message, wParam, lParam, handled);
    // Nothing after FinalMessage touches self, which it may delete.
    if (message == WM_NCDESTROY) {
        self->Detach();
        self->FinalMessage();
    }
    if (!handled) {
        // An unhandled WM_INITDIALOG returns TRUE so the default focus is set; any other unhandled
        // message gets FALSE for the dialog manager's default.
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }
    switch (message) {
        // These answer through the procedure's own result.
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
            return static_cast<INT_PTR>(result);
        default:
            // Other results reach the dialog manager through DWLP_MSGRESULT, and TRUE says the
            // message was handled.
            SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
            return TRUE;
    }
}

// One timer registry for the whole process, made on first use.
WindowTimers& SystemTimers() {
    static WindowTimers timers;
    return timers;
}

namespace {

// The subclasses of one window, oldest first, and the window procedure they stand in front of.
// The common controls' own subclassing keeps this in a window property, which costs a round trip
// to the Wine server at every message; opening the button list sends a dozen windows ten
// messages each. Here it lives in the process.
struct SubclassChain {
    // removed marks an entry that must keep its place while a message may be walking the chain;
    // Compact drops it later.
    struct Entry {
        SUBCLASSPROC procedure = nullptr;
        DWORD_PTR data = 0;
        bool removed = false;
    };
    // The window's procedure as it was when the chain was installed, called after the oldest
    // entry.
    WNDPROC original = nullptr;
    std::vector<Entry> entries;
    size_t next = 0;  // while a message runs: how many entries are still to be called
    int depth = 0;    // messages running through the chain
    // Set once WM_NCDESTROY has passed; the chain is then erased as soon as no message runs
    // through it.
    bool destroyed = false;
};

std::mutex& ChainsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<HWND, std::unique_ptr<SubclassChain>>& Chains() {
    static std::unordered_map<HWND, std::unique_ptr<SubclassChain>> chains;
    return chains;
}

// The pointer outlives the lock; it stays valid until Compact or a failed install erases the
// window's chain.
SubclassChain* FindChain(HWND window) {
    const std::lock_guard lock(ChainsMutex());
    const auto found = Chains().find(window);
    return found != Chains().end() ? found->second.get() : nullptr;
}

LRESULT CALLBACK ChainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Drops the removed entries once no message runs through the chain; an empty chain gives the
// window its own procedure back, and a destroyed window's chain goes.
void Compact(HWND window, SubclassChain& chain) {
    if (chain.depth > 0) {
        return;
    }
    std::erase_if(chain.entries, [](const SubclassChain::Entry& entry) { return entry.removed; });
    if (!chain.entries.empty() && !chain.destroyed) {
        return;
    }
    // For a destroyed window the procedure is not restored; only the map entry goes.
    if (!chain.destroyed &&
        GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ChainProcedure)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
    } else if (!chain.destroyed) {
        return;  // another procedure stands in front of ours and still calls it
    }
    const std::lock_guard lock(ChainsMutex());
    Chains().erase(window);
}

// Calls the next older subclass, or the window's own procedure after the oldest.
LRESULT CallNext(HWND window, SubclassChain& chain, UINT message, WPARAM wParam, LPARAM lParam) {
    // next counts down from the newest entry, skipping removed ones. With entries A, B, C:
    // ChainProcedure sets next to 3, this runs C; C's CallNextSubclass runs B, B's runs A, and A's
    // finds next at 0 and runs the original procedure.
    while (chain.next > 0) {
        --chain.next;
        // Copied, so an install that grows the vector during the call leaves no dangling
        // reference.
        const SubclassChain::Entry entry = chain.entries[chain.next];
        if (!entry.removed) {
            return entry.procedure(window, message, wParam, lParam, kSubclassId, entry.data);
        }
    }
    return CallWindowProcW(chain.original, window, message, wParam, lParam);
}

// Window procedure of every subclassed window. Each message starts at the newest entry; next is
// saved so a message sent from inside a subclass walks the whole chain anew and the outer walk
// resumes where it was. A window without a chain gets DefWindowProcW.
LRESULT CALLBACK ChainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SubclassChain* chain = FindChain(window);
    if (chain == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const size_t saved = chain->next;
    chain->next = chain->entries.size();
    ++chain->depth;
    const LRESULT result = CallNext(window, *chain, message, wParam, lParam);
    --chain->depth;
    chain->next = saved;
    if (message == WM_NCDESTROY) {
        chain->destroyed = true;
    }
    // Removals made during this message, including by Detach at WM_NCDESTROY, take effect here
    // when it is the outermost one.
    Compact(window, *chain);
    return result;
}

}  // namespace

// Adds procedure as the newest subclass, or only updates its data when a live entry for it exists;
// an entry marked removed is not revived but appended again. The first subclass creates the chain
// and puts ChainProcedure in front of the window's procedure; when that swap yields a null
// previous procedure the chain is dropped and false returned.
bool InstallSubclass(HWND window, SUBCLASSPROC procedure, DWORD_PTR data) {
    if (window == nullptr || procedure == nullptr) {
        return false;
    }
    if (SubclassChain* chain = FindChain(window)) {
        for (SubclassChain::Entry& entry : chain->entries) {
            if (entry.procedure == procedure && !entry.removed) {
                entry.data = data;
                return true;
            }
        }
        chain->entries.push_back({procedure, data});
        return true;
    }
    auto chain = std::make_unique<SubclassChain>();
    chain->entries.push_back({procedure, data});
    // Kept before the move, since the unique_ptr is empty afterwards.
    SubclassChain& installed = *chain;
    {
        const std::lock_guard lock(ChainsMutex());
        // The chain is in the map before the procedure is swapped, so the first message to
        // ChainProcedure already finds it.
        Chains()[window] = std::move(chain);
    }
    installed.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProcedure)));
    if (installed.original == nullptr) {
        const std::lock_guard lock(ChainsMutex());
        Chains().erase(window);
        return false;
    }
    return true;
}

// Marks every entry of procedure as removed and compacts; while a message runs through the chain
// the entries stay until it returns, so positions in the walk remain valid.
void RemoveSubclass(HWND window, SUBCLASSPROC procedure) {
    SubclassChain* chain = window != nullptr ? FindChain(window) : nullptr;
    if (chain == nullptr) {
        return;
    }
    for (SubclassChain::Entry& entry : chain->entries) {
        if (entry.procedure == procedure) {
            entry.removed = true;
        }
    }
    Compact(window, *chain);
}

// nullopt when the window has no chain or only removed entries for procedure.
std::optional<DWORD_PTR> SubclassData(HWND window, SUBCLASSPROC procedure) {
    const SubclassChain* chain = window != nullptr ? FindChain(window) : nullptr;
    if (chain == nullptr) {
        return std::nullopt;
    }
    for (const SubclassChain::Entry& entry : chain->entries) {
        if (entry.procedure == procedure && !entry.removed) {
            return entry.data;
        }
    }
    return std::nullopt;
}

// Continues the walk from the caller's position; next is restored afterwards, so a caller that
// calls it twice reaches the same older procedure both times.
LRESULT CallNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SubclassChain* chain = FindChain(window);
    if (chain == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const size_t saved = chain->next;
    const LRESULT result = CallNext(window, *chain, message, wParam, lParam);
    chain->next = saved;
    return result;
}

SIZE ClientSize(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Centres over the owner when it is visible and not minimised, otherwise over the work area of the
// window's monitor, the primary one when it is on none. E.g. a 300-wide window over an owner
// spanning 100 to 900 gets x = 100 + (800 - 300) / 2 = 350.
void CenterWindow(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    RECT area{};
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) {
        GetWindowRect(owner, &area);
    } else {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
        area = monitor.rcWork;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int x = area.left + ((area.right - area.left) - width) / 2;
    const int y = area.top + ((area.bottom - area.top) - height) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Offers the message to each Window object from its target up through the parents, stopping after
// the first top-level window; the first PreTranslateMessage returning true takes it.
bool PreTranslateThroughParents(MSG& message) {
    for (HWND window = message.hwnd; window != nullptr; window = GetParent(window)) {
        if (Window* object = Window::FromHandle(window);
            object != nullptr && object->PreTranslateMessage(message)) {
            return true;
        }
        if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return false;
}

bool IsWindowsKeyMessage(const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            return message.wParam == VK_LWIN || message.wParam == VK_RWIN;
        default:
            return false;
    }
}

// True for Enter, Space, Escape and F1 key messages whose target has no Window object or does not
// want editing keys.
bool IsSwallowedDialogKey(const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            break;
        default:
            return false;
    }
    const WPARAM key = message.wParam;
    if (key != VK_RETURN && key != VK_SPACE && key != VK_ESCAPE && key != VK_F1) {
        return false;
    }
    const Window* target = Window::FromHandle(message.hwnd);
    return target == nullptr || !target->WantsEditingKeys();
}

}  // namespace ventrio
