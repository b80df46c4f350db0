// The system-wide low-level keyboard hook of a macro recording. It hands each key event to the
// recording's model, posts WM_MACRO_RECORD_KEY to the manager for every event it takes and
// swallows those; the events it lets through go on to the next hook.
#pragma once

#include <windows.h>

#include <functional>

#include "macro/macro_recorder.h"
#include "platform/win/handles.h"
#include "platform/win/hook_owner.h"
#include "platform/win/window.h"

namespace ventrio {

class CMacroRecordHook final : public RecordingHook {
  public:
    // What the hook asks about each event; it runs on the thread that installed the hook.
    using Decide = std::function<HookDecision(const RecorderKeyEvent&)>;

    // `manager` receives the posted events; it may not have its window yet.
    CMacroRecordHook(const Window& manager, Decide decide);
    ~CMacroRecordHook() override;
    CMacroRecordHook(const CMacroRecordHook&) = delete;
    CMacroRecordHook& operator=(const CMacroRecordHook&) = delete;

    bool Install(uint32_t& error) override;
    void Remove() override;
    bool Installed() const { return m_hook.Installed(); }

    // The hook procedure; public so that a test can hand it events the way the system does.
    static LRESULT CALLBACK Procedure(int code, WPARAM message, LPARAM event);
    // The hook in place on the calling thread, if any (one recording at a time).
    static CMacroRecordHook* Active();

  private:
    const Window& m_manager;
    Decide m_decide;
    HookOwner<CMacroRecordHook> m_hook;
};

}  // namespace ventrio
