// The base of the settings container's seven panels: a child page made from an empty template,
// hidden until the container opens its section, that edits the working record and paints on its
// background image.
#pragma once

#include <windows.h>

#include <optional>

#include "config/config_record.h"
#include "platform/win/handles.h"
#include "platform/win/window.h"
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

    // Shows the record again after the main window replaced it as a whole; by default the panel
    // repaints, since it paints from the record.
    virtual void UpdateFromRecord();

    // Enter, Space, Escape and F1 never reach a panel.
    bool PreTranslateMessage(MSG& message) override;

  protected:
    bool OnInitDialog() override;
    // What a panel builds when it is created (fonts, controls, the first UpdateFromRecord).
    virtual void OnCreatePanel() {}

    const PanelServices m_services;
    ScopedBitmap m_background;

  private:
    const char* m_backgroundName;
    SIZE m_size{};
};

}  // namespace ventrio
