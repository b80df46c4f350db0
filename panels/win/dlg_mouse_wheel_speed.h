// The scroll speed panel: scroll by a number of lines, typed into a box or stepped with two
// arrows, or by one screen per wheel notch.
#pragma once

#include <string>

#include "panels/scroll_speed_model.h"
#include "panels/win/settings_panel.h"

namespace ventrio {

class CDlgMouseWheelSpeed : public CSettingsPanel {
  public:
    explicit CDlgMouseWheelSpeed(const PanelServices& services);

    // Shows the stored line count in the box, which takes input only while scrolling by lines.
    void UpdateFromRecord() override;

  protected:
    void OnCreatePanel() override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    bool OnCommand(int id, int code, HWND control) override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void SetBoxText(const std::string& text);

    ScrollSpeedModel m_model;
    HWND m_box = nullptr;
    ScopedBrush m_boxBrush;
};

}  // namespace ventrio
