// The settings container (`CDlgadvance`): the right-hand area of the main window, seven section
// headers each opening its panel below it, scrolling inside a skinned scroll frame.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "panels/settings_container_model.h"
#include "panels/win/settings_panels.h"
#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "skin/win/bitmap_btn.h"
#include "skin/win/skin_scroll_wnd.h"

namespace ventrio {

class CDlgadvance : public Dialog {
  public:
    static constexpr int kTemplateId = 130;
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 561;

    explicit CDlgadvance(const PanelServices& services);
    ~CDlgadvance() override;

    // Creates the container as a child of `parent` at `origin` with its panels, all sections
    // closed, inside its skinned scroll frame.
    bool CreateContainer(HWND parent, POINT origin);

    // Closes every open section, from the last up, as a header click would but without telling
    // the main window.
    void CollapseAll();
    // Shows the record again in every panel after it was replaced as a whole.
    void UpdateFromRecord();
    // Opens or closes section `section` as a click on its header does.
    void ToggleSection(int section);

    const SettingsContainerModel& Model() const { return m_model; }
    const ContainerScroll& Scroll() const { return m_scroll; }
    CSettingsPanel& Panel(int section) { return *m_panels[section]; }
    // The frame that holds the container (what the main window places and shows).
    HWND Frame() const { return m_frame.Handle(); }

    bool PreTranslateMessage(MSG& message) override;

  protected:
    bool OnInitDialog() override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnVScroll(int code, int position, HWND bar) override;
    bool OnMouseWheel(UINT keys, int delta, POINT screen) override;
    bool OnLButtonDown(UINT keys, POINT point) override;
    bool OnSize(UINT type, int width, int height) override;
    bool OnNcPaint(HRGN region) override;
    MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Toggle(int section, bool tellMainWindow);
    void LayoutSections();
    void UpdateScrollBar();
    void ScrollBy(int step);
    void TellMainWindow() const;

    PanelServices m_services;
    SettingsPanels m_panels;
    SettingsContainerModel m_model;
    ContainerScroll m_scroll;
    std::array<CBitmapBtn, kContainerSections> m_headers;
    ScopedBitmap m_background;
    ScopedBitmap m_headerImage;
    ScopedBitmap m_scrollSkin;
    CSkinScrollWnd m_frame;
};

}  // namespace ventrio
