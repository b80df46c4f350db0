// Popup menus in the skin's colours: CExMenu draws its own items, and the menu frame painter
// repaints the border of every popup menu window of the thread, whoever built the menu.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win/handles.h"
#include "skin/menu_items.h"

namespace ventrio {

// Appending this id makes a separator (it is the separator flag's value).
inline constexpr UINT_PTR kMenuSeparator = MF_SEPARATOR;

// The skin's look of a menu's items. Colours are Windows colour values (0x00BBGGRR).
struct MenuStyle {
    int itemHeight = 18;  // the text line; a measured item is 2 pixels taller
    COLORREF normalBackground = 0x29296F;
    COLORREF selectedBackground = 0x20208F;
    COLORREF separatorColour = 0x29296F;
    COLORREF normalTextColour = 0xFFFFFF;
    COLORREF selectedTextColour = 0xFFFFFF;
};

class CExMenu {
  public:
    // `font` is the owner's font for the item texts; nullptr keeps the context's current font.
    explicit CExMenu(HFONT font = nullptr, const MenuStyle& style = {});
    // Destroys the menu but not the sub-menus appended to it, which their own objects own.
    ~CExMenu();
    CExMenu(const CExMenu&) = delete;
    CExMenu& operator=(const CExMenu&) = delete;

    bool CreatePopupMenu();
    HMENU Handle() const { return m_menu.Get(); }

    // Appends an owner-drawn item. With a sub-menu the item opens it and its id is the
    // sub-menu's handle; kMenuSeparator appends a separator.
    bool AppendItem(UINT_PTR id, const std::string& text, HMENU subMenu = nullptr);

    void MeasureItem(MEASUREITEMSTRUCT& item);
    void DrawItem(const DRAWITEMSTRUCT& item);

    // The owner's menu measuring and drawing requests for items of any live CExMenu go to that
    // menu; false for items that are not ours.
    static bool RouteMeasureItem(MEASUREITEMSTRUCT& item);
    static bool RouteDrawItem(const DRAWITEMSTRUCT& item);

    // The width every item gets; the owner sets it after filling the menu.
    void SetItemWidth(int width) { m_itemWidth = width; }
    // Shows the menu at `screen` (the pointer's place when omitted) over `owner`, which receives
    // the chosen item as WM_COMMAND once the menu is gone.
    void Show(HWND owner, std::optional<POINT> screen = std::nullopt) const;
    const MenuStyle& Style() const { return m_style; }
    int ItemCount() const { return m_itemCount; }
    int TotalHeight() const { return m_totalHeight; }

  private:
    // An item's text starts this far from its left edge, and keeps this much room on its right.
    static constexpr int kTextLeft = 2;
    static constexpr int kTextRightMargin = 8;

    static CExMenu* FromItemData(ULONG_PTR data);
    int TextWidthNeeded(UINT id) const;

    HFONT m_font;
    MenuStyle m_style;
    ScopedBrush m_normalBrush;
    ScopedBrush m_selectedBrush;
    ScopedPen m_separatorPen;
    int m_itemWidth = 0;
    ScopedMenu m_menu;
    CMenuItemList m_items;
    int m_itemCount = 0;
    int m_totalHeight = 0;
};

// Paints the skin's frame around every popup menu of the calling thread while it lives: a hook
// sees each menu window made and subclasses it. Several painters on one thread share one hook,
// which goes with the last of them.
class MenuFramePainter {
  public:
    MenuFramePainter();
    ~MenuFramePainter();
    MenuFramePainter(const MenuFramePainter&) = delete;
    MenuFramePainter& operator=(const MenuFramePainter&) = delete;

    bool Installed() const { return m_installed; }

  private:
    bool m_installed = false;
};
// Whether a popup menu window currently carries the frame painter.
bool MenuWindowHasFramePainter(HWND menuWindow);

}  // namespace ventrio
