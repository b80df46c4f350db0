// The program's clock: while the user-interface thread sleeps through the mouse's pauses (Apply
// takes over three and a half seconds of them), windows that are uncovered still repaint. Only
// paint requests are taken from the queue meanwhile; clicks and keys wait until the work is done.
// Messages sent from other threads are still delivered inside a pause, as at every wait for
// messages, so their receiver must hold back work with the mouse until the sleeping work ends.
#pragma once

#include "platform/clock.h"

namespace ventrio {

class RepaintingClock final : public Clock {
  public:
    void Sleep(uint32_t milliseconds) override;
    uint32_t TickCount() override;
};

}  // namespace ventrio
