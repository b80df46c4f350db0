/*
 * Supplies the key capture dialog's language-dependent texts and font, and the model that holds
 * the key name and the three clickable areas. The constructor fixes the captions before the areas
 * are made. PaintSteps emits the prompt first, then each area in turn.
 */
#include "assign/key_capture_dialog.h"

#include <utility>

#include "text/localisation.h"

namespace ventrio {

// Any language other than German and the two Chinese ones falls through to the English texts.
KeyCaptureTexts KeyCaptureTextsFor(std::string_view languageCode) {
    switch (ListLanguage(languageCode)) {
        case Language::German:
            return {"Bitte wählen Sie eine Taste aus.", "OK", "Abbrechen"};
        case Language::SimplifiedChinese:
            return {"请输入一个按键", "确定", "取消"};
        case Language::TraditionalChinese:
            return {"請指派一個鍵盤按鍵", "確定", "取消"};
        case Language::English:
            break;
    }
    return {"Please assign a key", "Ok", "Cancel"};
}

FontSpec KeyCaptureFont(std::string_view languageCode, WindowsVersion windows) {
    switch (ListLanguage(languageCode)) {
        case Language::SimplifiedChinese:
            // Only Windows 6.2 gets 黑体 for CHS; every other version gets 宋体.
            return {windows.major == 6 && windows.minor == 2 ? "黑体" : "宋体", 13, 400};
        case Language::TraditionalChinese:
            return {"黑体", 13, 400};
        case Language::English:
        case Language::German:
            break;
    }
    return {"Arial", 14, 400};
}

std::string HookInstallErrorText(unsigned long error) {
    return "KeyboardHook_SingleDlgKey Install error code :" + std::to_string(error) + "\n";
}

// m_texts is initialised before m_buttons by declaration order, so the OK and Cancel captions are
// already set here; the close area has no caption.
KeyCaptureDialogModel::KeyCaptureDialogModel(std::string_view languageCode, std::string preset)
    : m_texts(KeyCaptureTextsFor(languageCode)),
      m_keyName(std::move(preset)),
      m_buttons({
          {DialogButton::Close, kClose, "Skins\\button-close-normal.png",
           "Skins\\/button-close-over.png", ""},
          {DialogButton::Ok, kOk, "Skins\\MacroManagement\\button-cancel-normal.png",
           "Skins\\/MacroManagement/button-cancel-over.png", m_texts.ok, kOkPicture},
          {DialogButton::Cancel, kCancel, "Skins\\MacroManagement\\button-cancel-normal.png",
           "Skins\\/MacroManagement/button-cancel-over.png", m_texts.cancel, kCancelPicture},
      }) {}

DisplayList KeyCaptureDialogModel::PaintSteps() const {
    DisplayList steps{DisplayItem::Text(m_texts.prompt, kPrompt, TextPlace::Centre)};
    m_buttons.AppendPaintSteps(steps);
    return steps;
}

}  // namespace ventrio
