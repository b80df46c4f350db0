// The main window's picture: the model's display list, drawn over the window's background.
#include "app/win/ventrio_dlg.h"
#include "skin/win/display_painter.h"

namespace ventrio {

void CVentrioDlg::Paint(HDC dc, const RECT&) {
    PaintDisplayList(dc, m_images, m_model.PaintSteps(),
                     [this](int entry) { return m_localisation.texts.Text(entry); });
}

}  // namespace ventrio
