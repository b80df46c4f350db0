// Plain controls as the macro and profile pages use them: their texts as UTF-8, and a list box
// brought in line with its model's items without rebuilding what is already right (a recording
// appends one line at a time; the list must not flicker or lose its scroll position).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ventrio {

// The window text of a control.
std::string ControlText(HWND control);

// The text of item `index`; empty when there is no such item.
std::string ListBoxItemText(HWND list, int index);

// Makes the list show `items` with `selection` selected (-1: none), touching only the items that
// differ. Sends no notification.
void SyncListBox(HWND list, const std::vector<std::string>& items, int selection);

}  // namespace ventrio
