/*
 * Draws owner-drawn popup menus in the skin's colours and gives popup menu windows a painted
 * frame. Each CExMenu registers itself in a process-wide set of live menus and stores its own
 * address as the data of every item. The owner's measure and draw requests are then routed back
 * through RouteMeasureItem and RouteDrawItem once that address is found in the set. Separately,
 * MenuFramePainter installs a per-thread call-window hook that subclasses popup menu windows to
 * paint three frame lines over their border. The subclass is removed when the window hides or is
 * destroyed.
 */
#include "skin/win/ex_menu.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/win/wide_text.h"
#include "platform/win/window.h"

namespace ventrio {
namespace {

constexpr wchar_t kOldProcProperty[] = L"CoolMenu_oldProc";
constexpr UINT kMenuInternalMessage = 0x1E2;  // sent to popup menu windows as they are sized
constexpr COLORREF kFrameOuter = 0x20208F;
constexpr COLORREF kFrameInner = 0x29296F;

// Item data is checked against this set, so a pointer counts as a menu only between its CExMenu's
// constructor and destructor.
std::unordered_set<CExMenu*>& LiveMenus() {
    static std::unordered_set<CExMenu*> menus;
    return menus;
}

// The previous window procedure of every popup menu window the painter subclassed.
std::unordered_map<HWND, WNDPROC>& MenuWindows() {
    // Keyed by window; an entry means the subclass is in place.
    static std::unordered_map<HWND, WNDPROC> windows;
    return windows;
}

void PaintMenuFrame(HWND window, HDC dc) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Shifted to start at 0,0, as a DC for the whole window counts.
    OffsetRect(&rect, -rect.left, -rect.top);
    // Made once for every menu window of the process.
    static const ScopedBrush outer(CreateSolidBrush(kFrameOuter));
    static const ScopedBrush inner(CreateSolidBrush(kFrameInner));
    // Three one-pixel rings from the outside in: the outer colour, then the inner colour twice.
    for (const ScopedBrush* brush : {&outer, &inner, &inner}) {
        FrameRect(dc, &rect, brush->Get());
        InflateRect(&rect, -1, -1);
    }
}

void PaintMenuFrameNow(HWND window) {
    // A DC for the whole window, frame included, because the client DC of WM_PAINT does not reach
    // the border.
    const WindowDc frame(window, WindowDc::Area::Whole);
    PaintMenuFrame(window, frame.Get());
}

LRESULT CALLBACK MenuWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR);

void Unsubclass(HWND window) {
    // All three records go together: the subclass, the property that MenuWindowHasFramePainter
    // checks, and the map entry the hook checks before subclassing.
    RemoveSubclass(window, &MenuWindowProcedure);
    RemovePropW(window, kOldProcProperty);
    MenuWindows().erase(window);
}

LRESULT CALLBACK MenuWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR) {
    switch (message) {
        case WM_NCPAINT:
            // Returns 0 without calling the next procedure, so the system's own frame is not
            // drawn.
            PaintMenuFrameNow(window);
            return 0;
        case WM_PAINT: {
            // Some platforms paint a menu's border together with its items; the skin's frame
            // goes back over it.
            const LRESULT result = CallNextSubclass(window, message, wParam, lParam);
            PaintMenuFrameNow(window);
            return result;
        }
        case WM_PRINT: {
            const LRESULT result = CallNextSubclass(window, message, wParam, lParam);
            // WM_PRINT draws into the DC passed in wParam, so the frame goes into that DC as well.
            PaintMenuFrame(window, reinterpret_cast<HDC>(wParam));
            return result;
        }
        case WM_SHOWWINDOW:
            if (wParam == 0) {
                // A hidden menu window is unsubclassed at once, and the message still passes on
                // below. With its map entry gone, the hook may subclass it again.
                Unsubclass(window);
            }
            break;
        case WM_NCDESTROY:
            Unsubclass(window);
            break;
        default:
            break;
    }
    return CallNextSubclass(window, message, wParam, lParam);
}

bool IsPopupMenuWindow(HWND window) {
    wchar_t name[16] = {};
    // A class name longer than the buffer is cut short and so does not match.
    return GetClassNameW(window, name, 16) > 0 && wcscmp(name, L"#32768") == 0;
}

LRESULT CALLBACK MenuFrameHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The map check keeps a window from being subclassed twice when both messages, or repeated
        // ones, arrive.
        if ((call->message == WM_CREATE || call->message == kMenuInternalMessage) &&
            IsPopupMenuWindow(call->hwnd) && !MenuWindows().contains(call->hwnd)) {
            HWND window = call->hwnd;
            const auto previous =
                reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
            // The previous procedure is kept both as a property and in the map; the property goes
            // again when the subclass cannot be installed.
            SetPropW(window, kOldProcProperty, reinterpret_cast<HANDLE>(previous));
            if (InstallSubclass(window, &MenuWindowProcedure, 0)) {
                MenuWindows().emplace(window, previous);
            } else {
                RemovePropW(window, kOldProcProperty);
            }
        }
    }
    // The hook only watches; each call continues to the next hook unchanged.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

CExMenu::CExMenu(HFONT font, const MenuStyle& style)
    : m_font(font),
      m_style(style),
      m_normalBrush(CreateSolidBrush(style.normalBackground)),
      m_selectedBrush(CreateSolidBrush(style.selectedBackground)),
      m_separatorPen(CreatePen(PS_SOLID, 1, style.separatorColour)) {
    // The brushes and the pen above are made once from the style and live as long as the menu
    // object.
    LiveMenus().insert(this);
}

CExMenu::~CExMenu() {
    LiveMenus().erase(this);
    // Destroying a menu destroys its sub-menus too; they belong to their own CExMenu objects, so
    // they are taken out first.
    if (m_menu) {
        // Walked from the last position down, so a removal does not shift positions still to
        // visit. For example, with sub-menus at 1 and 3, position 3 goes first and 1 is still 1.
        for (int i = GetMenuItemCount(m_menu.Get()) - 1; i >= 0; --i) {
            if (GetSubMenu(m_menu.Get(), i) != nullptr) {
                RemoveMenu(m_menu.Get(), static_cast<UINT>(i), MF_BYPOSITION);
            }
        }
    }
}

bool CExMenu::CreatePopupMenu() {
    m_menu.Reset(::CreatePopupMenu());
    // A new menu starts the item texts, the count and the running height over.
    m_items = CMenuItemList();
    m_itemCount = 0;
    m_totalHeight = 0;
    return static_cast<bool>(m_menu);
}

bool CExMenu::AppendItem(UINT_PTR id, const std::string& text, HMENU subMenu) {
    if (!m_menu) {
        return false;
    }
    // The item data leads the owner's measuring and drawing requests back to this menu.
    const auto data = reinterpret_cast<LPCWSTR>(this);
    BOOL appended = FALSE;
    UINT_PTR itemId = id;
    if (subMenu != nullptr) {
        // For a popup item the sub-menu handle serves as the id, and requests carry it as itemID.
        itemId = reinterpret_cast<UINT_PTR>(subMenu);
        appended = AppendMenuW(m_menu.Get(), MF_OWNERDRAW | MF_POPUP, itemId, data);
    } else if (id == kMenuSeparator) {
        // Separators are recorded under id 0, which DrawItem draws as a line and TextWidthNeeded
        // skips.
        itemId = 0;
        appended = AppendMenuW(m_menu.Get(), MF_OWNERDRAW | MF_SEPARATOR, 0, data);
    } else {
        appended = AppendMenuW(m_menu.Get(), MF_OWNERDRAW, id, data);
    }
    if (!appended) {
        return false;
    }
    // Measuring and drawing requests carry the id as a 32-bit value.
    m_items.Add(static_cast<UINT>(itemId), text);
    ++m_itemCount;
    return true;
}

void CExMenu::MeasureItem(MEASUREITEMSTRUCT& item) {
    // MenuMeasure starts from the running m_totalHeight and hands it back updated, so items
    // measured in turn build up the menu's height.
    MenuMeasure measure{m_style.itemHeight, m_itemWidth, m_totalHeight};
    const MenuItemSize size = measure.Measure(item.itemID);
    m_totalHeight = measure.totalHeight;
    // The wider of the measured size and what the text needs; for example, 120 against a text
    // needing 150 gives 150.
    item.itemWidth = static_cast<UINT>(std::max(size.width, TextWidthNeeded(item.itemID)));
    item.itemHeight = static_cast<UINT>(size.height);
}

// A menu is as wide as its longest item needs: the fixed width would cut a longer text (the web
// address of the help menu, a German command) at the menu's edge.
int CExMenu::TextWidthNeeded(UINT id) const {
    const std::string* text = id != 0 ? m_items.Find(id) : nullptr;
    if (text == nullptr || text->empty()) {
        return 0;
    }
    const std::wstring wide = Widen(*text);
    // Measured on a screen DC, in the menu's font, or in the default GUI font when the menu has
    // none.
    WindowDc screen(nullptr);
    SelectGuard font(screen.Get(), m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    // The left offset before the text plus a right margin after it.
    return kTextLeft + extent.cx + kTextRightMargin;
}

void CExMenu::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& rect = item.rcItem;
    // Id 0 is a separator: a line across the middle of the item on the normal background.
    if (item.itemID == 0) {
        FillRect(dc, &rect, m_normalBrush.Get());
        SelectGuard selectPen(dc, m_separatorPen.Get());
        const int middle = rect.top + (rect.bottom - rect.top) / 2;
        MoveToEx(dc, rect.left, middle, nullptr);
        LineTo(dc, rect.right, middle);
    } else {
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        FillRect(dc, &rect, selected ? m_selectedBrush.Get() : m_normalBrush.Get());
        DcStateGuard state(dc);
        SetTextColor(dc, selected ? m_style.selectedTextColour : m_style.normalTextColour);
        SetBkMode(dc, TRANSPARENT);
        if (m_font != nullptr) {
            SelectObject(dc, m_font);
        }
        // An id with no recorded text gets only its background.
        const std::string* text = m_items.Find(item.itemID);
        const std::wstring wide = text != nullptr ? Widen(*text) : std::wstring();
        SIZE extent{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        // Only the style's item height matters for placing the text, so the running total is
        // passed as 0.
        const MenuMeasure measure{m_style.itemHeight, m_itemWidth, 0};
        TextOutW(dc, rect.left + kTextLeft, measure.TextTop(rect.top, extent.cy), wide.c_str(),
                 static_cast<int>(wide.size()));
    }
    // The system draws nothing more over the item: no check mark, no sub-menu arrow.
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void CExMenu::Show(HWND owner, std::optional<POINT> screen) const {
    POINT at{};
    if (screen) {
        at = *screen;
    } else {
        // Without a point, the menu opens at the cursor.
        GetCursorPos(&at);
    }
    // Without TPM_RETURNCMD, the choice reaches the owner as a WM_COMMAND message rather than as
    // the return value.
    TrackPopupMenu(m_menu.Get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    // The chosen command arrives as a posted message, after the menu is gone; this wakes the
    // owner's loop for it.
    PostMessageW(owner, WM_NULL, 0, 0);
}

CExMenu* CExMenu::FromItemData(ULONG_PTR data) {
    auto* menu = reinterpret_cast<CExMenu*>(data);
    // Item data that is not a live CExMenu, including one already destroyed, gives nullptr.
    return LiveMenus().contains(menu) ? menu : nullptr;
}

bool CExMenu::RouteMeasureItem(MEASUREITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU) {
        return false;
    }
    CExMenu* menu = FromItemData(item.itemData);
    if (menu != nullptr) {
        menu->MeasureItem(item);
    }
    // True only when a menu of this class took the request; other owner-drawn items are left to
    // the caller.
    return menu != nullptr;
}

bool CExMenu::RouteDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU) {
        return false;
    }
    CExMenu* menu = FromItemData(item.itemData);
    if (menu != nullptr) {
        menu->DrawItem(item);
    }
    return menu != nullptr;
}

namespace {

// One hook per thread, shared by that thread's painters through a count.
struct ThreadFrameHook {
    ScopedHook hook;
    int painters = 0;
};
thread_local ThreadFrameHook t_frameHook;

}  // namespace

MenuFramePainter::MenuFramePainter() {
    ThreadFrameHook& thread = t_frameHook;
    if (thread.painters == 0) {
        // Buckets for about a thousand windows are made ready before the first hook is installed.
        MenuWindows().rehash(1000);
        // The hook watches only the current thread's windows, so only this thread's menus get
        // frames.
        thread.hook.Reset(
            SetWindowsHookExW(WH_CALLWNDPROC, &MenuFrameHook, nullptr, GetCurrentThreadId()));
    }
    // When the hook could not be installed, this painter does not count itself, and the next
    // painter tries again.
    if (thread.hook) {
        ++thread.painters;
        m_installed = true;
    }
}

MenuFramePainter::~MenuFramePainter() {
    ThreadFrameHook& thread = t_frameHook;
    // The last installed painter on the thread removes the hook; windows already subclassed keep
    // their subclass until hidden or destroyed.
    if (m_installed && --thread.painters == 0) {
        thread.hook.Reset();
    }
}

bool MenuWindowHasFramePainter(HWND menuWindow) {
    // Both records must be present: the map entry and the window property.
    return MenuWindows().contains(menuWindow) && GetPropW(menuWindow, kOldProcProperty) != nullptr;
}

}  // namespace ventrio
