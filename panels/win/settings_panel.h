// The base of the settings container's seven panels: a child page made from an empty template,
// hidden until the container opens its section, that edits the working record and paints on its
// background image.
#pragma once

#include <windows.h>

#include <optional>

#include "config/config_record.h"
#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "skin/display_list.h"
#include "skin/win/pixel_rect_win.h"
#include "skin/win/skin_image_cache.h"
#include "text/localisation.h"

namespace ventrio {

// The system's colour chooser; nullopt when the user cancels. Tests put in their own.
class ColourChooser {
  public:
    virtual ~ColourChooser() = default;
    virtual std::optional<COLORREF> ChooseColour(HWND owner) = 0;
};

// What a panel works with; it all outlives the panel.
struct PanelServices {
    ConfigRecord& record;  // the working record; nothing reaches the mouse or Windows before Apply
    const Localisation& localisation;
    SkinImageCache& images;
    ColourChooser& colours;
};

class CSettingsPanel : public Dialog {
  public:
    // `background` is the image the panel paints on; its size is the panel's size.
    CSettingsPanel(int templateId, const char* background, const PanelServices& services);

    // Creates the panel hidden, as a child of `parent` with its top-left corner at (0, 0) and
    // the size of its background.
    bool CreatePanel(HWND parent);
    SIZE PanelSize() const { return m_size; }
    // The picture it paints on, as a skin path.
    const char* BackgroundName() const { return m_backgroundName; }

    // Shows the record again after the main window replaced it as a whole; by default the panel
    // repaints, since it paints from the record.
    virtual void UpdateFromRecord();

    // Enter, Space, Escape and F1 never reach a panel.
    bool PreTranslateMessage(MSG& message) override;

  protected:
    bool OnInitDialog() override;
    // What a panel builds when it is created (fonts, controls, the first UpdateFromRecord).
    virtual void OnCreatePanel() {}

    // Makes the panel's font (normal weight, swiss family, the face of the interface language)
    // and paints with it; a `traceName` makes each paint report itself under that name.
    void SetPanelFont(int height, const char* traceName = nullptr);
    HFONT PanelFont() const { return m_font.Get(); }
    // Draws a model's paint steps in order: images from the application's cache, texts of the
    // text table in the interface language.
    void DrawSteps(HDC dc, const DisplayList& steps);
    // Repaints the panel with its controls; `now` paints before returning.
    void Repaint(bool now = false);
    void RepaintArea(const PixelRect& area);
    // The program's top-level window, which owns the panel's modal dialogs.
    HWND TopLevelWindow() const;

    // A quick second click is a click like the first: the dialog class would make it a
    // double-click, and a toggle clicked twice must flip twice.
    bool OnLButtonDoubleClick(UINT keys, POINT point) override {
        return OnLButtonDown(keys, point);
    }

    const PanelServices m_services;
    ScopedBitmap m_background;

  private:
    ScopedFont m_font;
    const char* m_backgroundName;
    SIZE m_size{};
};

}  // namespace ventrio
