#include "panels/win/system_colour_chooser.h"

#include <commdlg.h>

#include <array>

namespace ventrio {
namespace {

class SystemColourChooser final : public ColourChooser {
  public:
    std::optional<COLORREF> ChooseColour(HWND owner) override {
        CHOOSECOLORW dialog{};
        dialog.lStructSize = sizeof(dialog);
        dialog.hwndOwner = owner;
        dialog.lpCustColors = m_custom.data();
        dialog.Flags = CC_ANYCOLOR;
        if (!ChooseColorW(&dialog)) {
            return std::nullopt;
        }
        return dialog.rgbResult;
    }

  private:
    // The user's custom colours stay for the program's life.
    std::array<COLORREF, 16> m_custom{};
};

}  // namespace

std::unique_ptr<ColourChooser> CreateSystemColourChooser() {
    return std::make_unique<SystemColourChooser>();
}

}  // namespace ventrio
