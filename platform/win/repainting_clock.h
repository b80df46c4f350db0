// The program's clock: while the user-interface thread sleeps through the mouse's pauses (Apply
// takes over three and a half seconds of them), windows that are uncovered still repaint. Only
// paint requests are handled meanwhile; clicks and keys wait until the work is done, so nothing
// else can run in the middle of it.
#pragma once

#include "platform/clock.h"

namespace ventrio {

class RepaintingClock final : public Clock {
  public:
    void Sleep(uint32_t milliseconds) override;
    uint32_t TickCount() override;
};

}  // namespace ventrio
