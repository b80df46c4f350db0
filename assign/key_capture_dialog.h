// The key capture dialog's model: its texts and font by language, where everything sits, what it
// paints, and what a key or a click changes. The dialog names each key the user presses and gives
// the last name back with OK.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/windows_version.h"
#include "skin/pixel_rect.h"
#include "skin/skinned_dialog.h"

namespace ventrio {

struct KeyCaptureTexts {
    std::string prompt;
    std::string ok;
    std::string cancel;
};
// "DE", "CHS" and "CHT" have their own texts; every other code English.
KeyCaptureTexts KeyCaptureTextsFor(std::string_view languageCode);

// The version of Windows the program runs on, as the system reports it.
// 13 pixels of "黑体" for the Chinese codes ("宋体" for "CHS" on any Windows but 6.2), 14 pixels of
// "Arial" otherwise; weight 400.
FontSpec KeyCaptureFont(std::string_view languageCode, WindowsVersion windows);

// The message shown when the keyboard hook cannot be installed, with the system's error number.
std::string HookInstallErrorText(unsigned long error);

class KeyCaptureDialogModel {
  public:
    static constexpr PixelRect kPrompt{34, 103, 220, 123};
    static constexpr PixelRect kKeyNameBox{74, 129, 150, 143};
    static constexpr int kKeyNameBoxId = 502;
    static constexpr PixelRect kOk{244, 250, 308, 275};
    static constexpr PixelRect kCancel{314, 250, 378, 275};
    // The pictures the two areas show are 54 pixels wide, at the areas' left edges: the captions
    // are centred on them.
    static constexpr PixelRect kOkPicture{244, 250, 298, 275};
    static constexpr PixelRect kCancelPicture{314, 250, 368, 275};
    static constexpr PixelRect kClose{352, 6, 370, 24};
    // The picture the dialog takes its size from and paints.
    static constexpr const char* kBackground = "Skins\\/single-key.png";
    static constexpr const char* kBackgroundFailedCaption =
        "Single Key Dialog Load background image failed!!!";

    // `preset`: the name the dialog opens with (the button's present key, or empty).
    KeyCaptureDialogModel(std::string_view languageCode, std::string preset);

    const KeyCaptureTexts& Texts() const { return m_texts; }
    // The result: the preset until a key is captured, then the last key's name.
    const std::string& KeyName() const { return m_keyName; }
    void KeyCaptured(std::string_view name) { m_keyName = name; }

    // How a left click at a client point ends the dialog.
    DialogEnd Click(int x, int y) const { return m_buttons.ClickEnd(x, y); }
    DialogButtons& Buttons() { return m_buttons; }
    const DialogButtons& Buttons() const { return m_buttons; }

    // The prompt, then the close, OK and Cancel areas in their looks with their captions. The key
    // name has a box of its own.
    DisplayList PaintSteps() const;

  private:
    KeyCaptureTexts m_texts;
    std::string m_keyName;
    DialogButtons m_buttons;
};

}  // namespace ventrio
