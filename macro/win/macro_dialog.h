// The macro assignment dialog: a drop-down list of the stored macros (read from the store each
// time it opens) and three run modes; OK gives back the chosen macro's number and name and the
// run mode.
#pragma once

#include <windows.h>

#include <filesystem>
#include <vector>

#include "assign/assignment_dispatch.h"
#include "macro/macro_dialog_model.h"
#include "platform/win/handles.h"
#include "skin/win/skin_image_cache.h"
#include "skin/win/skinned_dialog.h"
#include "text/localisation.h"

namespace ventrio {

class CMacroDialog : public SkinnedAreaDialog {
  public:
    static constexpr int kTemplateId = 140;

    CMacroDialog(std::filesystem::path macroStore, const Localisation& localisation,
                 SkinImageCache& images);
    ~CMacroDialog() override;

    const MacroAssignResult& Result() const { return m_model.Result(); }
    HWND MacroField() const { return m_field; }
    // The drop-down list while it is open, else null.
    HWND List() const { return m_list; }

  protected:
    bool OnInitDialog() override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    DialogButtons& Buttons() override { return m_model.Buttons(); }
    DisplayList PaintSteps() const override { return m_model.PaintSteps(); }

  private:
    void OpenList();
    void DestroyList();
    void ListChoice();

    std::filesystem::path m_macroStore;
    std::string m_languageCode;
    MacroDialogModel m_model;
    ScopedBrush m_fieldBrush;
    HWND m_field = nullptr;
    HWND m_list = nullptr;
};

// Runs the macro assignment dialog over `owner`; with OK fills `result` (a macro number of -1
// when none was chosen) and returns true.
bool RunMacroAssignDialog(HWND owner, const std::filesystem::path& macroStore,
                          const Localisation& localisation, SkinImageCache& images,
                          MacroAssignResult& result);

}  // namespace ventrio
