// The macro manager's window: the name list, the key list, the loop field and the record button
// over the skinned background, the painted areas, the key list's menu, the in-place editors and
// the recording hook. What any of it means is the model's (macro/macro_manager_model.h).
#pragma once

#include <windows.h>

#include "macro/macro_manager_model.h"
#include "macro/win/macro_record_hook.h"
#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "skin/win/bitmap_btn.h"
#include "skin/win/skin_image_cache.h"
#include "text/localisation.h"

namespace ventrio {

class CMacroProgramDialog final : public Dialog {
  public:
    static constexpr int kTemplateId = 139;

    CMacroProgramDialog(MacroStore& store, Clock& clock, const Localisation& localisation,
                        SkinImageCache& images);
    ~CMacroProgramDialog() override;

    bool PreTranslateMessage(MSG& message) override;

    const MacroManagerModel& Model() const { return m_model; }
    // False when the background could not be loaded: the dialog then has no controls and its
    // OK changes nothing.
    bool HasControls() const { return m_nameList != nullptr; }
    HWND NameList() const { return m_nameList; }
    HWND KeyList() const { return m_keyList; }
    HWND LoopField() const { return m_loopField; }
    const CBitmapBtn& RecordButton() const { return m_recordButton; }
    const CMacroRecordHook& Hook() const { return m_hook; }

  protected:
    bool OnInitDialog() override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    bool OnMouseMove(UINT keys, POINT point) override;
    bool OnMouseLeave() override;
    bool OnDestroy() override;
    bool OnMeasureItem(MEASUREITEMSTRUCT& item) override;
    bool OnDrawItem(DRAWITEMSTRUCT& item) override;

  private:
    void CreateControls();
    HWND CreateChild(const wchar_t* className, DWORD style, const PixelRect& rect, int id);
    void Apply(const ManagerChange& change);
    void SyncLoopField();
    void SyncRecordButton();
    void ShowNotice(ManagerNotice notice, uint32_t hookError);
    void ShowKeyMenu();
    void OnEditEnded(HWND list, LPARAM index);
    LRESULT ListColours(HDC dc, HWND control);
    void DrawListItem(const DRAWITEMSTRUCT& item);

    SkinImageCache& m_images;
    const Localisation& m_localisation;
    // Declared before the model, whose recorder removes the hook when it goes.
    CMacroRecordHook m_hook;
    MacroManagerModel m_model;

    ScopedBitmap m_background;
    ScopedFont m_font;
    ScopedBrush m_listBrush;
    ScopedBrush m_loopBrush;
    ScopedBitmap m_recordNormal;
    ScopedBitmap m_recordOver;
    HWND m_nameList = nullptr;
    HWND m_keyList = nullptr;
    HWND m_loopField = nullptr;
    CBitmapBtn m_recordButton;
    bool m_settingLoopField = false;
    bool m_trackingLeave = false;
};

}  // namespace ventrio
