/*
 * Reads control and list-box texts through the wide calls and hands them over as UTF-8, and makes
 * a list box match a model's items by replacing only the rows whose text differs.
 */
#include "skin/win/list_box.h"

#include <cstdlib>

#include "platform/win/wide_text.h"

namespace ventrio {

std::string ControlText(HWND control) {
    // The extra character leaves room for the terminator GetWindowTextW writes; the resize then
    // trims to the count it really copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

std::string ListBoxItemText(HWND list, int index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    // A failed copy reads as empty rather than as a string of null characters.
    text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
    return Narrow(text);
}

void SyncListBox(HWND list, const std::vector<std::string>& items, int selection) {
    const auto count = [list] { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); };
    const int target = static_cast<int>(items.size());
    // Redrawing once after many changes keeps a refill from flickering.
    const bool many = std::abs(count() - target) > 1 || count() == 0;
    if (many) {
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    }
    for (int i = 0; i < target; ++i) {
        const std::string& item = items[static_cast<size_t>(i)];
        // The count is asked again each pass because deletes and inserts change it; a differing
        // row is replaced in place, and rows past the end are inserted.
        if (i < count()) {
            if (ListBoxItemText(list, i) == item) {
                continue;
            }
            SendMessageW(list, LB_DELETESTRING, i, 0);
        }
        SendMessageW(list, LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    }
    // Surplus rows go from the end, so the rows already matched keep their indexes.
    while (count() > target) {
        SendMessageW(list, LB_DELETESTRING, count() - 1, 0);
    }
    if (static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) != selection) {
        SendMessageW(list, LB_SETCURSEL, selection, 0);
    }
    if (many) {
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }
}

}  // namespace ventrio
