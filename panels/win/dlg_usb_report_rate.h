// The polling rate panel: a round dial whose four quarters are the four rates.
#pragma once

#include "panels/polling_dial.h"
#include "panels/win/settings_panel.h"

namespace ventrio {

class CDlgUSBReportRate : public CSettingsPanel {
  public:
    explicit CDlgUSBReportRate(const PanelServices& services);

  protected:
    void OnCreatePanel() override;
    void Paint(HDC dc, const RECT& client) override;
    bool OnLButtonDown(UINT keys, POINT point) override;

  private:
    PollingRateModel m_model;
};

}  // namespace ventrio
