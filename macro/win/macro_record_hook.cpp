#include "macro/win/macro_record_hook.h"

#include "platform/trace.h"
#include "platform/win/private_messages.h"

namespace ventrio {

CMacroRecordHook::CMacroRecordHook(const Window& manager, Decide decide)
    : m_manager(manager), m_decide(std::move(decide)) {}

CMacroRecordHook::~CMacroRecordHook() {
    Remove();
}

CMacroRecordHook* CMacroRecordHook::Active() {
    return HookOwner<CMacroRecordHook>::Current();
}

bool CMacroRecordHook::Install(uint32_t& error) {
    // A low-level hook runs on the thread that installs it, as the owner it finds is kept.
    if (!m_hook.Take(SetWindowsHookExW(WH_KEYBOARD_LL, &CMacroRecordHook::Procedure,
                                       GetModuleHandleW(nullptr), 0),
                     this)) {
        error = GetLastError();
        return false;
    }
    return true;
}

void CMacroRecordHook::Remove() {
    m_hook.Remove();
}

LRESULT CALLBACK CMacroRecordHook::Procedure(int code, WPARAM message, LPARAM event) {
    CMacroRecordHook* self = Active();
    if (code != HC_ACTION || self == nullptr) {
        return CallNextHookEx(nullptr, code, message, event);
    }
    const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(event);
    const HookDecision decision = self->m_decide(RecorderKeyEvent{
        key.vkCode, key.scanCode, (key.flags & LLKHF_EXTENDED) != 0, (key.flags & LLKHF_UP) != 0});
    if (!decision.taken) {
        // Repeats and keys outside a recording reach the programs, and the hooks after ours.
        return CallNextHookEx(nullptr, code, message, event);
    }
    TraceF("vk code=%x,scan code=%x,key flag=%x\n", static_cast<unsigned>(key.vkCode),
           static_cast<unsigned>(key.scanCode), static_cast<unsigned>(key.flags));
    TraceF("virtual-key code :%xl;GetKeyStr(%x)=%s\n", static_cast<unsigned>(message),
           static_cast<unsigned>(decision.virtualKey), decision.keyName.c_str());
    PostMessageW(self->m_manager.Handle(), WM_MACRO_RECORD_KEY,
                 static_cast<WPARAM>(decision.direction), 0);
    return 1;  // swallowed: no program sees a key that is being recorded
}

}  // namespace ventrio
