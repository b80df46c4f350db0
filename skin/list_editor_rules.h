// The rules of the in-place list editor: when an edit ends, whether it is accepted, and what the
// edited item becomes. The editor window (skin/win/lb_editor_wnd.h) forwards its keys, clicks and
// focus changes here; the pages that open it decide what the result means.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "skin/pixel_rect.h"

namespace ventrio {

// What an accepted edit makes of the typed text; chosen by whoever opens the editor.
enum class ListEditMode : uint8_t {
    Text = 1,   // the item takes the typed text (profile names)
    Delay = 2,  // digits only; the typed number, held to 50 to 65535, followed by " ms"
    Name = 3,   // the item takes the typed text (macro names)
};

inline constexpr long kMinTypedDelayMs = 50;
inline constexpr long kMaxTypedDelayMs = 65535;

// What the user does while the editor is open.
enum class EditorInput { Enter, Tab, Escape, ClickInside, ClickOutside, FocusLost };
enum class EditorEnd { Accept, Cancel };

// The end an input brings; nullopt keeps the edit going.
std::optional<EditorEnd> EndFor(EditorInput input);

// The delay rule: the decimal value of the text (no digits gives 0), held to 50 to 65535, as
// "%d ms".
std::string DelayItemText(std::string_view typed);

// The item's new text after an accepted edit; nullopt leaves the item as it was.
std::optional<std::string> AcceptedItemText(ListEditMode mode, std::string_view typed);

// Where the editor sits: the item's rectangle grown by one pixel on every side.
PixelRect EditorRect(const PixelRect& item);

// One edit of one item, from its start to its only end.
class ListEditSession {
  public:
    // Whether an editor can open over item `index` of a list of `itemCount` items.
    static bool CanStart(int index, int itemCount) { return index >= 0 && index < itemCount; }

    ListEditSession(ListEditMode mode, int index) : m_mode(mode), m_index(index) {}

    struct Outcome {
        EditorEnd end = EditorEnd::Cancel;
        // The item's new text; nullopt when it stays as it was (a cancel included).
        std::optional<std::string> itemText;
        int index = 0;

        bool operator==(const Outcome&) const = default;
    };

    // The end an input brings, with `typed` the editor's text at that moment. Only the first
    // end counts; every later input gives nullopt.
    std::optional<Outcome> OnInput(EditorInput input, std::string_view typed);
    std::optional<Outcome> End(EditorEnd end, std::string_view typed);

    bool Ended() const { return m_ended; }
    ListEditMode Mode() const { return m_mode; }
    int Index() const { return m_index; }

  private:
    ListEditMode m_mode;
    int m_index;
    bool m_ended = false;
};

}  // namespace ventrio
