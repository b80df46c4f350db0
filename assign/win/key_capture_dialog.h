// The key capture dialog: the user presses one key; a keyboard hook on the dialog's thread names
// every key message the dialog takes from its queue, and the dialog shows the last name and gives
// it back with OK.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "assign/assignment_dispatch.h"
#include "assign/key_capture_dialog.h"
#include "platform/win/handles.h"
#include "platform/win/hook_owner.h"
#include "skin/win/skin_image_cache.h"
#include "skin/win/skinned_dialog.h"
#include "text/localisation.h"

namespace ventrio {

// Puts the dialog's keyboard hook on the calling thread; null (with the system's last error) when
// it cannot. Tests put in one that fails.
using KeyboardHookInstaller = HHOOK (*)(HOOKPROC procedure);
HHOOK InstallThreadKeyboardHook(HOOKPROC procedure);

class CSingleDialog : public SkinnedAreaDialog {
  public:
    static constexpr int kTemplateId = 141;

    CSingleDialog(const Localisation& localisation, SkinImageCache& images, std::string preset,
                  KeyboardHookInstaller installHook = &InstallThreadKeyboardHook);
    ~CSingleDialog() override;

    const std::string& KeyName() const { return m_model.KeyName(); }
    bool HookInstalled() const { return m_hook.Installed(); }
    HWND KeyNameBox() const { return m_keyNameBox; }

    bool PreTranslateMessage(MSG& message) override;

  protected:
    bool OnInitDialog() override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    bool OnDestroy() override;
    DialogButtons& Buttons() override { return m_model.Buttons(); }
    DisplayList PaintSteps() const override { return m_model.PaintSteps(); }

  private:
    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);
    void InstallHook();
    void RemoveHook();

    KeyCaptureDialogModel m_model;
    std::string m_languageCode;
    KeyboardHookInstaller m_installHook;
    HWND m_keyNameBox = nullptr;
    HookOwner<CSingleDialog> m_hook;
};

// Runs the key capture dialog over `owner`, opening with `result.keyName`. With OK the name it
// showed last is in `result` and the function returns true; with Cancel `result` stays.
bool RunKeyCaptureDialog(HWND owner, const Localisation& localisation, SkinImageCache& images,
                         KeyCaptureResult& result);

}  // namespace ventrio
