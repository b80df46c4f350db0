// What the settings panels' Windows tests share: a record, the language, the image cache and a
// stand-in colour chooser, handed to panels shown in a test host window.
#pragma once

#include <windows.h>

#include <string_view>

#include "config/config_record.h"
#include "panels/win/settings_panel.h"
#include "skin/win/skin_image_cache.h"
#include "tests/win/win_test_support.h"
#include "text/localisation.h"

namespace ventrio::test {

struct PanelTestHost {
    explicit PanelTestHost(std::string_view language = "EN", SIZE size = SIZE{260, 260})
        : host(size) {
        localisation.Load(language);
    }

    // Creates the panel in the host with its top-left corner at `at` and shows it.
    bool Show(CSettingsPanel& panel, POINT at = POINT{0, 0}) {
        if (!panel.CreatePanel(host.Handle())) {
            return false;
        }
        SetWindowPos(panel.Handle(), nullptr, at.x, at.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        PumpMessages(50);
        return true;
    }

    ConfigRecord record;
    Localisation localisation;
    SkinImageCache images;
    NoColourChooser colours;
    PanelServices services{record, localisation, images, colours};
    HostWindow host;
};

}  // namespace ventrio::test
