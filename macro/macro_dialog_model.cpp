/*
 * Keeps the macro assignment dialog's state between clicks: the texts, whether the list is open,
 * the names it lists and the answer being built. The window passes each left click to Click and
 * acts on the returned outcome. It calls ListOpened with the store's names when asked to open the
 * list, calls Choose when a line is picked, and paints from PaintSteps.
 */
#include "macro/macro_dialog_model.h"

#include <utility>

#include "config/config_record.h"
#include "text/localisation.h"

namespace ventrio {

// Languages are tried in the order EN, DE, CHS, CHT, and the first match decides.
MacroDialogTexts MacroDialogTextsFor(std::string_view languageCode) {
    if (IsLanguage(languageCode, "EN")) {
        return {"Please select a macro!",
                "OK",
                "Cancel",
                {"Macro runs one-time after pressing the button.",
                 "Macro runs endless loop until any button is pressed. ",
                 "Macro runs endless loop until button is released. "}};
    }
    if (IsLanguage(languageCode, "DE")) {
        return {"Bitte wählen Sie ein Makro aus!",
                "OK",
                "Abbrechen",
                {"Makro bei Tastendruck einmalig ausführen.",
                 "Makro endlos ausführen, bis erneuter Tastendruck erfolgt.",
                 "Makro bei dauerhaft gedrückter Taste endlos ausführen."}};
    }
    if (IsLanguage(languageCode, "CHS")) {
        return {"请从列表框选择一个宏",
                "确定",
                "取消",
                {"重复指定次数或按任意键结束", "重复直到按任意键结束", "重复直到该按键松开结束"}};
    }
    if (IsLanguage(languageCode, "CHT")) {
        return {"請先選擇巨集",
                "確定",
                "取消",
                {"按下按鍵後可重覆執行", "重覆執行至再次按下任一鍵", "重覆執行至放開此鍵"}};
    }
    return {};
}

FontSpec MacroDialogFont(std::string_view languageCode) {
    return {std::string(FontFace(languageCode)), 13, 400};
}

// m_texts is declared before m_buttons, so it is built first and the OK and Cancel labels come
// from finished strings. Reordering those members would break this.
MacroDialogModel::MacroDialogModel(std::string_view languageCode, bool hasMacroField)
    : m_texts(MacroDialogTextsFor(languageCode)),
      m_hasMacroField(hasMacroField),
      m_buttons({
          {DialogButton::Close, kClose, "Skins\\/button-close-normal.png",
           "Skins\\/button-close-over.png", ""},
          {DialogButton::Ok, kOk, "Skins\\/MacroManagement/button-new-normal.png",
           "Skins\\/MacroManagement/button-new-over.png", m_texts.ok},
          {DialogButton::Cancel, kCancel, "Skins\\/MacroManagement/button-new-normal.png",
           "Skins\\/MacroManagement/button-new-over.png", m_texts.cancel},
      }) {}

MacroDialogModel::ClickOutcome MacroDialogModel::Click(int x, int y) {
    ClickOutcome outcome;
    const bool inField = kMacroFieldArea.Contains(x, y);
    // A click outside both the field area and the list closes an open list, even when the same
    // click then hits a button or an option box. A click in the field is left to the toggle below.
    if (m_listOpen && !inField && !kList.Contains(x, y)) {
        m_listOpen = false;
        outcome.closeList = true;
    }
    outcome.end = m_buttons.ClickEnd(x, y);
    if (outcome.end != DialogEnd::None) {
        return outcome;
    }
    if (inField) {
        if (!m_hasMacroField) {
            return outcome;
        }
        if (m_listOpen) {
            m_listOpen = false;
            outcome.closeList = true;
        } else {
            m_listOpen = true;
            outcome.openList = true;
        }
        return outcome;
    }
    // The three boxes do not overlap, so at most one of them sets the run mode. A click inside the
    // open list matches none of them.
    for (int mode = 0; mode < kRunModeCount; ++mode) {
        if (kOptionBoxes[static_cast<size_t>(mode)].Contains(x, y)) {
            m_result.runMode = static_cast<uint8_t>(mode);
            outcome.repaint = true;
        }
    }
    return outcome;
}

const std::vector<std::string>& MacroDialogModel::ListOpened(std::vector<std::string> names) {
    // Only the first kMacroBlockCount names are kept, so any macro number that Choose stores is
    // below that count.
    if (names.size() > kMacroBlockCount) {
        names.resize(kMacroBlockCount);
    }
    m_names = std::move(names);
    return m_names;
}

bool MacroDialogModel::Choose(int index) {
    // A choice made while the list is closed is refused as well.
    if (!m_listOpen || index < 0 || index >= static_cast<int>(m_names.size())) {
        return false;
    }
    m_result.macroNumber = index;
    m_result.macroName = m_names[static_cast<size_t>(index)];
    m_listOpen = false;
    return true;
}

DisplayList MacroDialogModel::PaintSteps() const {
    DisplayList steps{DisplayItem::Text(m_texts.caption, kCaption, TextPlace::CentredWrapped)};
    m_buttons.AppendPaintSteps(steps);
    for (int mode = 0; mode < kRunModeCount; ++mode) {
        const auto index = static_cast<size_t>(mode);
        const PixelRect& box = kOptionBoxes[index];
        // Only the box of the current run mode gets the tick image; the others get the plain pane.
        steps.push_back(DisplayItem::Image(
            mode == m_result.runMode ? "Skins\\/PaneMakingTick.png" : "Skins\\/Pane.png", box.left,
            box.top));
        steps.push_back(DisplayItem::Text(m_texts.runModes[index], kDescriptions[index],
                                          TextPlace::LeftWrappedMiddle));
    }
    return steps;
}

}  // namespace ventrio
