/*
 * Turns what the user does in the in-place editor into at most one end per edit session. EndFor
 * maps an input to accept, cancel or nothing. ListEditSession::End records the first end and, on
 * accept, has AcceptedItemText make the item's new text according to the session's mode. OnInput
 * is the path for raw inputs, while End takes an end directly.
 */
#include "skin/list_editor_rules.h"

#include <algorithm>

#include "platform/ini_file.h"

namespace ventrio {

std::optional<EditorEnd> EndFor(EditorInput input) {
    switch (input) {
        case EditorInput::Enter:
        case EditorInput::Tab:
        case EditorInput::ClickOutside:
        case EditorInput::FocusLost:
            return EditorEnd::Accept;
        case EditorInput::Escape:
            return EditorEnd::Cancel;
        case EditorInput::ClickInside:
            break;
    }
    return std::nullopt;
}

std::string DelayItemText(std::string_view typed) {
    // Clamping comes after parsing: "30" gives "50 ms", "70000" gives "65535 ms", and a parsed 0
    // is raised to "50 ms".
    const long value = std::clamp(DecimalToLong(typed), kMinTypedDelayMs, kMaxTypedDelayMs);
    return std::to_string(value) + " ms";
}

std::optional<std::string> AcceptedItemText(ListEditMode mode, std::string_view typed) {
    switch (mode) {
        case ListEditMode::Text:
        case ListEditMode::Name:
            return std::string(typed);
        case ListEditMode::Delay:
            return DelayItemText(typed);
    }
    // Reached only for a mode value outside the three enumerators; nullopt leaves the item as it
    // was.
    return std::nullopt;
}

PixelRect EditorRect(const PixelRect& item) {
    // Example: an item of {10, 20, 110, 40} gives an editor of {9, 19, 111, 41}.
    return PixelRect{item.left - 1, item.top - 1, item.right + 1, item.bottom + 1};
}

std::optional<ListEditSession::Outcome> ListEditSession::OnInput(EditorInput input,
                                                                 std::string_view typed) {
    const std::optional<EditorEnd> end = EndFor(input);
    if (!end) {
        return std::nullopt;
    }
    return End(*end, typed);
}

std::optional<ListEditSession::Outcome> ListEditSession::End(EditorEnd end,
                                                             std::string_view typed) {
    // A second end, such as the focus loss that follows an accepting Enter, gives nullopt, so the
    // caller acts once per session.
    if (m_ended) {
        return std::nullopt;
    }
    m_ended = true;
    Outcome outcome{end, std::nullopt, m_index};
    if (end == EditorEnd::Accept) {
        outcome.itemText = AcceptedItemText(m_mode, typed);
    }
    return outcome;
}

}  // namespace ventrio
