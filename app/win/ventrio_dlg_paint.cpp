// The main window's picture: the model's paint steps, drawn over the window's background.
#include <string>

#include "app/win/ventrio_dlg.h"
#include "platform/win/wide_text.h"
#include "skin/win/fitted_text.h"

namespace ventrio {

void CVentrioDlg::Paint(HDC dc, const RECT&) {
    for (const PaintStep& step : m_model.PaintSteps()) {
        if (step.kind == PaintStep::Kind::Image) {
            m_images.Draw(dc, step.image, step.x, step.y);
            continue;
        }
        const std::wstring text =
            Widen(step.textEntry >= 0 ? m_localisation.texts.Text(step.textEntry) : step.literal);
        if (step.rect.Empty()) {
            TextOutW(dc, step.rect.left, step.rect.top, text.c_str(),
                     static_cast<int>(text.size()));
        } else {
            RECT rect{step.rect.left, step.rect.top, step.rect.right, step.rect.bottom};
            DrawFittedLine(dc, text, rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
}

}  // namespace ventrio
