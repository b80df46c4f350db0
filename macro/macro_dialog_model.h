// The macro assignment dialog's model: its texts by language, where everything sits, what it
// paints, and what a click or a choice in the drop-down list changes. The dialog gives back the
// chosen macro's number and name and one of three run modes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assign/assignment_dispatch.h"
#include "skin/pixel_rect.h"
#include "skin/skinned_dialog.h"

namespace ventrio {

inline constexpr int kRunModeCount = 3;

struct MacroDialogTexts {
    std::string caption;
    std::string ok;
    std::string cancel;
    std::array<std::string, kRunModeCount> runModes;
};
// The four language codes have their texts; any other code leaves them all empty.
MacroDialogTexts MacroDialogTextsFor(std::string_view languageCode);
// 13 pixels, weight 400: "黑体" for the Chinese codes, "Arial" otherwise.
FontSpec MacroDialogFont(std::string_view languageCode);

class MacroDialogModel {
  public:
    static constexpr PixelRect kClose{352, 6, 370, 24};
    static constexpr PixelRect kOk{250, 250, 308, 275};
    static constexpr PixelRect kCancel{314, 250, 372, 275};
    static constexpr PixelRect kCaption{12, 96, 181, 128};
    // The field that shows the chosen name, and the wider area a click in opens or closes the list.
    static constexpr PixelRect kMacroField{42, 128, 136, 144};
    static constexpr PixelRect kMacroFieldArea{42, 128, 151, 144};
    static constexpr int kMacroFieldId = 592;
    static constexpr PixelRect kList{42, 146, 151, 286};
    static constexpr int kListId = 593;
    static constexpr std::array<PixelRect, kRunModeCount> kOptionBoxes{
        {{220, 78, 236, 94}, {220, 128, 236, 144}, {220, 178, 236, 194}}};
    static constexpr std::array<PixelRect, kRunModeCount> kDescriptions{
        {{237, 70, 390, 102}, {237, 120, 390, 152}, {237, 170, 390, 202}}};
    static constexpr const char* kBackground = "Skins\\/macro-key.png";
    static constexpr const char* kBackgroundFailedCaption =
        "Macro Key Dialog Load background image failed!!!";

    // Without its background the dialog has no macro field, so nothing can be chosen.
    MacroDialogModel(std::string_view languageCode, bool hasMacroField);

    const MacroDialogTexts& Texts() const { return m_texts; }
    bool HasMacroField() const { return m_hasMacroField; }
    bool ListOpen() const { return m_listOpen; }
    int RunMode() const { return m_result.runMode; }
    // The answer; a new dialog starts with no macro and run mode 0.
    const MacroAssignResult& Result() const { return m_result; }

    // What a left click asks of the window, in this order: close the list, end the dialog, open
    // the list (the window then reads the store and calls ListOpened), repaint.
    struct ClickOutcome {
        bool closeList = false;
        DialogEnd end = DialogEnd::None;
        bool openList = false;
        bool repaint = false;
        bool operator==(const ClickOutcome&) const = default;
    };
    ClickOutcome Click(int x, int y);

    // The list has opened with the store's names in their order; it shows the first twelve, the
    // macros the mouse has a slot for. Returns the names it shows.
    const std::vector<std::string>& ListOpened(std::vector<std::string> names);
    const std::vector<std::string>& ListNames() const { return m_names; }
    // The user chose line `index` of the list: it becomes the macro and the list closes. False
    // (nothing changes) when there is no such line.
    bool Choose(int index);

    DialogButtons& Buttons() { return m_buttons; }
    // The caption, the close, OK and Cancel areas, then each option box with its description.
    DisplayList PaintSteps() const;

  private:
    MacroDialogTexts m_texts;
    bool m_hasMacroField;
    DialogButtons m_buttons;
    bool m_listOpen = false;
    std::vector<std::string> m_names;
    MacroAssignResult m_result;
};

}  // namespace ventrio
