// One owner for a Windows hook: the hook handle, and the object whose hook it is. A hook procedure
// gets no context of its own, so it asks Current() for its owner. The owner is kept per thread: a
// thread hook runs on the thread that installed it, and so does a low-level one, so the hooks of
// two threads never see each other's owner, and nothing is left behind once the owner goes.
#pragma once

#include <windows.h>

#include "platform/win/handles.h"

namespace ventrio {

template <typename Owner>
class HookOwner {
  public:
    HookOwner() = default;
    ~HookOwner() { Remove(); }
    HookOwner(const HookOwner&) = delete;
    HookOwner& operator=(const HookOwner&) = delete;

    // Takes a hook just installed on this thread for `owner`, in place of any it held; false (and
    // no hook held) when `hook` is null, with the system's last error as the installer left it.
    bool Take(HHOOK hook, Owner* owner) {
        const DWORD error = GetLastError();
        Remove();
        if (hook == nullptr) {
            SetLastError(error);
            return false;
        }
        m_hook.Reset(hook);
        m_owner = owner;
        t_current = owner;
        return true;
    }

    void Remove() {
        m_hook.Reset();
        if (m_owner != nullptr && t_current == m_owner) {
            t_current = nullptr;
        }
        m_owner = nullptr;
    }

    bool Installed() const { return static_cast<bool>(m_hook); }

    // The owner whose hook runs on the calling thread; null when none does.
    static Owner* Current() { return t_current; }

  private:
    ScopedHook m_hook;
    Owner* m_owner = nullptr;
    static inline thread_local Owner* t_current = nullptr;
};

}  // namespace ventrio
