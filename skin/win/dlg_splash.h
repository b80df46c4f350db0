// The start-up picture: shown for three seconds (tests may shorten it), deaf to keys and clicks.
#pragma once

#include "platform/win/handles.h"
#include "platform/win/window.h"

namespace ventrio {

class CDlgSplash : public Dialog {
  public:
    static constexpr int kTemplateId = 147;
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kShowMilliseconds = 3000;
    static constexpr int kWidth = 543;
    static constexpr int kHeight = 425;

    explicit CDlgSplash(UINT showMilliseconds = kShowMilliseconds)
        : Dialog(kTemplateId), m_showMilliseconds(showMilliseconds) {}
    bool PreTranslateMessage(MSG& message) override;

  protected:
    bool OnInitDialog() override;
    bool OnTimer(UINT_PTR id) override;

  private:
    UINT m_showMilliseconds;
    ScopedBitmap m_base;
};

// Shows the splash over `owner` and returns when it has closed.
void ShowSplashWindow(HWND owner, UINT showMilliseconds = CDlgSplash::kShowMilliseconds);

}  // namespace ventrio
