// What the settings panels' Windows tests share: a record, the language, the image cache and a
// stand-in colour chooser, handed to panels shown in a test host window.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

#include "config/config_record.h"
#include "panels/win/settings_panel.h"
#include "skin/win/skin_image_cache.h"
#include "tests/win/win_test_support.h"
#include "text/localisation.h"

namespace ventrio::test {

// Answers every request with `answer` and remembers the owners it was asked for.
class StandInColourChooser : public ColourChooser {
  public:
    std::optional<COLORREF> ChooseColour(HWND owner) override {
        owners.push_back(owner);
        return answer;
    }

    std::optional<COLORREF> answer;
    std::vector<HWND> owners;
};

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
    StandInColourChooser colours;
    PanelServices services{record, localisation, images, colours};
    HostWindow host;
};

}  // namespace ventrio::test
