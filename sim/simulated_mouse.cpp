/*
 * Models the firmware side of the mouse's command and event interfaces, with all device state
 * behind one mutex. A host sends a checksummed 9-byte feature report, and SetFeature checks it and
 * hands it to ExecuteLocked. ExecuteLocked sets a field, arms a PendingWrite that later 65-byte
 * output reports fill and CommitLocked stores, stages a reply for GetFeature, or queues 64-byte
 * chunks that ReadInput hands out. Every command-interface exchange first passes
 * BeginExchangeLocked, which checks the plug generation and can inject an unplug. Event reports go
 * to SimInputHandle objects, which register raw pointers in the mouse and each complete one
 * pending read at a time; listeners are called after m_mutex is released.
 */
#include "sim/simulated_mouse.h"

#include <algorithm>

namespace ventrio {
namespace {

constexpr uint16_t kVendorId = 0x04D9;
constexpr uint16_t kProductId = 0xB5D9;
constexpr uint16_t kVersion = 0x0100;
// Report id 0, seven command bytes, then the checksum byte.
constexpr size_t kFeatureLength = 9;
constexpr size_t kChunk = 64;
// Report id plus one 64-byte chunk.
constexpr size_t kOutputLength = 1 + kChunk;
constexpr uint8_t kDefaultReplyLength = 128;
// What the mouse sends beyond its 128-byte page when it announces more.
constexpr uint8_t kSurplusFiller = 0xA5;
// The system keeps this many unread input reports per open handle and drops the oldest.
constexpr size_t kInputQueueLimit = 32;

constexpr const char* kPointerPath =
    R"(\\?\HID#VID_04D9&PID_B5D9&MI_00#7&1f0c1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})";
constexpr const char* kCommandPath =
    R"(\\?\HID#VID_04D9&PID_B5D9&MI_01&Col01#7&2a7d3c91&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})";
constexpr const char* kInputPath =
    R"(\\?\HID#VID_04D9&PID_B5D9&MI_01&Col02#7&2a7d3c91&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030})";

// Adds the seven bytes in an unsigned and keeps the low byte of 0xFF minus the sum, so all eight
// bytes add up to 0xFF modulo 256: for 0x8C, 0x02 and five zeros the sum 0x8E gives 0x71.
uint8_t Checksum(std::span<const uint8_t> seven) {
    unsigned sum = 0;
    for (const uint8_t byte : seven) {
        sum += byte;
    }
    return static_cast<uint8_t>(0xFF - sum);
}

}  // namespace

// A value outside the four enumerators falls through to "?".
const char* SimReportOpName(SimReport::Op op) {
    switch (op) {
        case SimReport::Op::SetFeature:
            return "set-feature";
        case SimReport::Op::GetFeature:
            return "get-feature";
        case SimReport::Op::Write:
            return "write";
        case SimReport::Op::Read:
            return "read";
    }
    return "?";
}

// An open handle on the vendor input interface. Its queue and read state belong to the mouse's
// lock.
class SimInputHandle final : public HidInputInterface {
  public:
    // Keeps the mouse alive through a shared pointer and remembers the plug generation it was
    // opened in, which AliveLocked compares with the mouse's current one.
    SimInputHandle(std::shared_ptr<SimulatedMouse> mouse, uint64_t generation)
        : m_mouse(std::move(mouse)), m_generation(generation) {}

    // Removes its raw pointer from the mouse's list under the mouse's lock, so DeliverEventLocked
    // and UnplugLocked do not reach a destroyed handle.
    ~SimInputHandle() override {
        std::lock_guard lock(m_mouse->m_mutex);
        auto& handles = m_mouse->m_inputHandles;
        handles.erase(std::remove(handles.begin(), handles.end(), this), handles.end());
    }

    // Refuses a dead handle, a buffer shorter than the declared event report length, or a second
    // read while one is pending. Otherwise it counts the read, arms buffer and event, and
    // completes at once from the oldest queued report if any. The event is reset first, so a
    // refused read leaves it unset.
    bool StartRead(std::span<uint8_t> buffer, HidEvent& completion) override {
        std::lock_guard lock(m_mouse->m_mutex);
        completion.Reset();
        if (!AliveLocked() || buffer.size() < m_mouse->m_options.eventReportLength ||
            m_state == State::Pending) {
            return false;
        }
        ++m_mouse->m_eventReadsStarted;
        m_buffer = buffer;
        m_event = &completion;
        m_state = State::Pending;
        if (!m_queue.empty()) {
            const std::vector<uint8_t> report = std::move(m_queue.front());
            m_queue.pop_front();
            CompleteLocked(report);
        }
        return true;
    }

    // Pending until a report arrives; a finished read returns its result once and goes back to
    // Idle; with no read started the answer is Failed.
    HidReadResult CheckRead() override {
        std::lock_guard lock(m_mouse->m_mutex);
        return CollectLocked();
    }

    // A pending read is dropped without setting its event; a read that already finished is still
    // collected, so its report is not lost.
    HidReadResult CancelRead() override {
        std::lock_guard lock(m_mouse->m_mutex);
        if (m_state == State::Pending) {
            m_state = State::Idle;
            return HidReadResult{HidReadStatus::Cancelled, 0};
        }
        return CollectLocked();
    }

    // False after an unplug and also after a replug, because Plug bumps the generation.
    bool AliveLocked() const { return m_mouse->m_plugged && m_generation == m_mouse->m_generation; }

    // Fills a pending read directly; otherwise queues the report, dropping the oldest once 32 are
    // waiting.
    void DeliverLocked(const std::vector<uint8_t>& report) {
        if (m_state == State::Pending) {
            CompleteLocked(report);
            return;
        }
        if (m_queue.size() == kInputQueueLimit) {
            m_queue.pop_front();
        }
        m_queue.push_back(report);
    }

    // Used on unplug: only a pending read is finished, as Failed, with its event set; queued
    // reports stay.
    void FailLocked() {
        if (m_state == State::Pending) {
            m_result = HidReadResult{HidReadStatus::Failed, 0};
            m_state = State::Done;
            m_event->Set();
        }
    }

  private:
    enum class State { Idle, Pending, Done };

    // A report longer than the caller's buffer is cut to the buffer size, and the result's count
    // says how many bytes were copied.
    void CompleteLocked(const std::vector<uint8_t>& report) {
        const size_t count = std::min(report.size(), m_buffer.size());
        std::copy_n(report.begin(), count, m_buffer.begin());
        m_result = HidReadResult{HidReadStatus::Completed, count};
        m_state = State::Done;
        m_event->Set();
    }

    HidReadResult CollectLocked() {
        switch (m_state) {
            case State::Pending:
                return HidReadResult{HidReadStatus::Pending, 0};
            case State::Done:
                m_state = State::Idle;
                return m_result;
            case State::Idle:
                break;
        }
        return HidReadResult{HidReadStatus::Failed, 0};
    }

    std::shared_ptr<SimulatedMouse> m_mouse;
    const uint64_t m_generation;
    // Reports that arrived with no read pending, oldest first, at most kInputQueueLimit of them.
    std::deque<std::vector<uint8_t>> m_queue;
    State m_state = State::Idle;
    HidReadResult m_result;
    // The caller's buffer and event, used while a read is pending.
    std::span<uint8_t> m_buffer;
    HidEvent* m_event = nullptr;
};

SimulatedMouse::SimulatedMouse(SimState state, SimMouseOptions options)
    : m_options(options), m_state(std::move(state)) {}

SimulatedMouse::~SimulatedMouse() = default;

SimState SimulatedMouse::State() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

void SimulatedMouse::SetState(const SimState& state) {
    std::lock_guard lock(m_mutex);
    m_state = state;
}

uint8_t SimulatedMouse::FunctionOption() const {
    std::lock_guard lock(m_mutex);
    return m_functionOption;
}

std::vector<SimReport> SimulatedMouse::ReportLog() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

// Resetting m_exchanges makes RemoveAtReport indices count from the next attempt.
void SimulatedMouse::ClearReportLog() {
    std::lock_guard lock(m_mutex);
    m_log.clear();
    m_exchanges = 0;
}

// Returns nothing while unplugged. The pointer interface is listed first, and the options decide
// whether the vendor input or the command interface follows it. The command caps carry the
// configured input length with the fixed 65-byte output and 9-byte feature lengths.
std::vector<SimInterfaceInfo> SimulatedMouse::InterfacesLocked() const {
    if (!m_plugged) {
        return {};
    }
    const HidAttributes attributes{kVendorId, kProductId, kVersion};
    const SimInterfaceInfo pointer{SimInterfaceKind::Pointer, kPointerPath, attributes,
                                   HidCaps{0x0002, 0x0001, 7, 0, 0}};
    const SimInterfaceInfo commandInterface{
        SimInterfaceKind::Command, kCommandPath, attributes,
        HidCaps{0xFF00, 0xFF00, m_options.commandInputLength, kOutputLength, kFeatureLength}};
    const SimInterfaceInfo input{SimInterfaceKind::Input, kInputPath, attributes,
                                 HidCaps{0x0001, 0xFF01, m_options.eventReportLength, 0, 0}};
    if (m_options.order == SimEnumerationOrder::InputFirst) {
        return {pointer, input, commandInterface};
    }
    return {pointer, commandInterface, input};
}

std::vector<SimInterfaceInfo> SimulatedMouse::Interfaces() const {
    std::lock_guard lock(m_mutex);
    return InterfacesLocked();
}

bool SimulatedMouse::Plugged() const {
    std::lock_guard lock(m_mutex);
    return m_plugged;
}

uint64_t SimulatedMouse::Generation() const {
    std::lock_guard lock(m_mutex);
    return m_generation;
}

// Bumping the generation kills every handle from the previous plug-in; the function option and
// staged feature reply restart at zero while m_state survives.
void SimulatedMouse::Plug() {
    std::vector<std::string> paths;
    {
        std::lock_guard lock(m_mutex);
        if (m_plugged) {
            return;
        }
        m_plugged = true;
        ++m_generation;
        m_functionOption = 0;
        m_reply = {};
        for (const SimInterfaceInfo& info : InterfacesLocked()) {
            paths.push_back(info.path);
        }
    }
    Notify(true, paths);
}

// Paths stay empty when the mouse was already out, so a repeated unplug sends no notification.
void SimulatedMouse::Unplug() {
    std::vector<std::string> paths;
    {
        std::lock_guard lock(m_mutex);
        UnplugLocked(paths);
    }
    if (!paths.empty()) {
        Notify(false, paths);
    }
}

// Paths must be gathered before m_plugged goes false, since InterfacesLocked lists nothing once
// unplugged. An unfinished data write and unread data chunks are discarded, and every pending
// event read fails.
void SimulatedMouse::UnplugLocked(std::vector<std::string>& paths) {
    if (!m_plugged) {
        return;
    }
    for (const SimInterfaceInfo& info : InterfacesLocked()) {
        paths.push_back(info.path);
    }
    m_plugged = false;
    m_pendingWrite.reset();
    m_outgoing.clear();
    for (SimInputHandle* handle : m_inputHandles) {
        handle->FailLocked();
    }
}

void SimulatedMouse::SetPlugListener(PlugListener listener) {
    std::lock_guard lock(m_listenerMutex);
    m_listener = std::move(listener);
}

// The listener runs with m_listenerMutex held, so calling SetPlugListener or SetStateListener from
// inside it would lock that mutex again on the same thread.
void SimulatedMouse::Notify(bool plugged, const std::vector<std::string>& paths) {
    std::lock_guard lock(m_listenerMutex);
    if (m_listener) {
        m_listener(plugged, paths);
    }
}

// Builds 0x06, 0x07, code, value and pads with zeros, or cuts, to the declared event report
// length; with a length of 2 only 0x06, 0x07 remain.
void SimulatedMouse::QueueEvent(uint8_t code, uint8_t value) {
    std::vector<uint8_t> report = {0x06, 0x07, code, value};
    report.resize(m_options.eventReportLength, 0);
    QueueEventReport(std::move(report));
}

void SimulatedMouse::QueueEventReport(std::vector<uint8_t> report) {
    std::lock_guard lock(m_mutex);
    DeliverEventLocked(report);
}

// Dropped while unplugged; handles from an earlier plug-in are skipped.
void SimulatedMouse::DeliverEventLocked(const std::vector<uint8_t>& report) {
    if (!m_plugged) {
        return;
    }
    for (SimInputHandle* handle : m_inputHandles) {
        if (handle->AliveLocked()) {
            handle->DeliverLocked(report);
        }
    }
}

size_t SimulatedMouse::EventReadsStarted() const {
    std::lock_guard lock(m_mutex);
    return m_eventReadsStarted;
}

void SimulatedMouse::SetReplyLength(std::optional<uint8_t> length) {
    std::lock_guard lock(m_mutex);
    m_state.replyLength = length;
}

void SimulatedMouse::SetDataReadLimit(std::optional<size_t> bytes) {
    std::lock_guard lock(m_mutex);
    m_dataReadLimit = bytes;
}

void SimulatedMouse::SetFailWrites(bool fail) {
    std::lock_guard lock(m_mutex);
    m_failWrites = fail;
}

void SimulatedMouse::RemoveAtReport(std::optional<size_t> index) {
    std::lock_guard lock(m_mutex);
    m_removeAt = index;
}

// The mouse must be owned by a std::shared_ptr because shared_from_this is used; null while
// unplugged. The raw pointer is registered so events reach the handle until its destructor removes
// it.
std::shared_ptr<HidInputInterface> SimulatedMouse::OpenInputHandle() {
    std::lock_guard lock(m_mutex);
    if (!m_plugged) {
        return nullptr;
    }
    auto handle = std::make_shared<SimInputHandle>(shared_from_this(), m_generation);
    m_inputHandles.push_back(handle.get());
    return handle;
}

// Every attempt counts, even one that then fails on size or an injected write failure. When the
// count equals the RemoveAtReport index, the mouse unplugs and the attempt fails uncounted, with
// the paths returned for notification after the lock; with index 2 the first two exchanges pass
// and the third unplugs.
bool SimulatedMouse::BeginExchangeLocked(uint64_t generation,
                                         std::vector<std::string>& unpluggedPaths) {
    if (!m_plugged || generation != m_generation) {
        return false;
    }
    if (m_removeAt && m_exchanges == *m_removeAt) {
        UnplugLocked(unpluggedPaths);
        return false;
    }
    ++m_exchanges;
    return true;
}

// Only a 9-byte report is accepted and logged; an accepted one with a wrong id or checksum still
// returns true but does nothing. The block passed on is bytes 1 to 8, checksum included. The state
// listener is told only when SimState changed, so command 0x01 or a 0x8C request does not call it.
bool SimulatedMouse::SetFeature(uint64_t generation, std::span<const uint8_t> report) {
    std::vector<std::string> unplugged;
    std::optional<SimState> changed;
    bool ok = false;
    {
        std::lock_guard lock(m_mutex);
        if (BeginExchangeLocked(generation, unplugged) && report.size() == kFeatureLength) {
            ok = true;
            m_log.push_back({SimReport::Op::SetFeature, {report.begin(), report.end()}});
            // The firmware ignores a command whose report id or checksum is wrong.
            if (report[0] == 0 && report[8] == Checksum(report.subspan(1, 7))) {
                std::array<uint8_t, 8> block{};
                std::copy_n(report.begin() + 1, 8, block.begin());
                const SimState before = m_state;
                ExecuteLocked(block);
                if (m_state != before) {
                    changed = m_state;
                }
            }
        }
    }
    if (!unplugged.empty()) {
        Notify(false, unplugged);
    }
    NotifyState(changed);
    return ok;
}

// Answers with report id 0, the first seven bytes of the staged reply and a checksum over them;
// the same reply repeats until a command replaces it, and after Plug it is all zero.
bool SimulatedMouse::GetFeature(uint64_t generation, std::span<uint8_t> report) {
    std::vector<std::string> unplugged;
    bool ok = false;
    {
        std::lock_guard lock(m_mutex);
        if (BeginExchangeLocked(generation, unplugged) && report.size() == kFeatureLength) {
            ok = true;
            std::array<uint8_t, kFeatureLength> reply{};
            std::copy_n(m_reply.begin(), 7, reply.begin() + 1);
            reply[8] = Checksum(std::span<const uint8_t>(reply.data() + 1, 7));
            std::copy(reply.begin(), reply.end(), report.begin());
            m_log.push_back({SimReport::Op::GetFeature, {reply.begin(), reply.end()}});
        }
    }
    if (!unplugged.empty()) {
        Notify(false, unplugged);
    }
    return ok;
}

// With SetFailWrites the report is refused and not logged but still counts as an exchange. With no
// data phase armed a report is logged and ignored. Bytes after the report id are appended; at the
// announced length the area is written: for 100, two reports give 128 bytes and the first 100 are
// stored.
bool SimulatedMouse::WriteOutput(uint64_t generation, std::span<const uint8_t> report) {
    std::vector<std::string> unplugged;
    std::optional<SimState> changed;
    bool ok = false;
    {
        std::lock_guard lock(m_mutex);
        if (BeginExchangeLocked(generation, unplugged) && !m_failWrites &&
            report.size() == kOutputLength) {
            ok = true;
            m_log.push_back({SimReport::Op::Write, {report.begin(), report.end()}});
            if (m_pendingWrite) {
                m_pendingWrite->received.insert(m_pendingWrite->received.end(), report.begin() + 1,
                                                report.end());
                if (m_pendingWrite->received.size() >= m_pendingWrite->length) {
                    const SimState before = m_state;
                    CommitLocked();
                    if (m_state != before) {
                        changed = m_state;
                    }
                }
            }
        }
    }
    if (!unplugged.empty()) {
        Notify(false, unplugged);
    }
    NotifyState(changed);
    return ok;
}

void SimulatedMouse::SetStateListener(StateListener listener) {
    std::lock_guard lock(m_listenerMutex);
    m_stateListener = std::move(listener);
}

// Unlike Notify, the listener is copied under m_listenerMutex and called after it is released.
void SimulatedMouse::NotifyState(const std::optional<SimState>& changed) {
    if (!changed) {
        return;
    }
    StateListener listener;
    {
        std::lock_guard lock(m_listenerMutex);
        listener = m_stateListener;
    }
    if (listener) {
        listener(*changed);
    }
}

// Needs a buffer at least as long as the declared command input length and a queued chunk;
// otherwise nullopt.
std::optional<size_t> SimulatedMouse::ReadInput(uint64_t generation, std::span<uint8_t> report) {
    std::vector<std::string> unplugged;
    std::optional<size_t> result;
    {
        std::lock_guard lock(m_mutex);
        // Without a queued chunk the platform's read would wait for one; the model gives up.
        if (BeginExchangeLocked(generation, unplugged) &&
            report.size() >= m_options.commandInputLength && !m_outgoing.empty()) {
            // Report id 0, then the chunk, cut or padded to the declared length.
            std::vector<uint8_t> whole(m_options.commandInputLength, 0);
            // A declared length of 0 leaves no room even for the report id, so nothing is copied.
            if (!whole.empty()) {
                std::copy_n(m_outgoing.front().begin(), std::min(kChunk, whole.size() - 1),
                            whole.begin() + 1);
            }
            m_outgoing.pop_front();
            // The data read limit cuts what is returned and logged, but the chunk is consumed
            // either way: a limit of 0 pops it and reports 0 bytes.
            const size_t count = std::min(whole.size(), m_dataReadLimit.value_or(whole.size()));
            std::copy_n(whole.begin(), count, report.begin());
            m_log.push_back({SimReport::Op::Read, {whole.begin(), whole.begin() + count}});
            result = count;
        }
    }
    if (!unplugged.empty()) {
        Notify(false, unplugged);
    }
    return result;
}

// Any command, known or not, first drops an unfinished data phase. Bank commands ignore a first
// parameter of 6 or more; for 0x0C, 0x0D and 0x0F the second parameter is the byte count the
// following output reports must deliver.
void SimulatedMouse::ExecuteLocked(const std::array<uint8_t, 8>& block) {
    const uint8_t code = block[0];
    const uint8_t first = block[1];
    const uint8_t second = block[2];
    // A new command ends a data phase the host did not finish.
    m_pendingWrite.reset();
    const bool bankValid = first < kSimBankCount;
    switch (code) {
        case 0x01:
            m_functionOption = first;
            break;
        case 0x02:
            if (bankValid) {
                m_state.bank = first;
            }
            break;
        case 0x03:
            if (bankValid) {
                m_state.banks[first].pollingDivisor = second;
            }
            break;
        case 0x0C:
            if (bankValid) {
                m_pendingWrite = PendingWrite{WriteTarget::SettingsPage, first, second, {}};
            }
            break;
        case 0x0D:
            if (bankValid) {
                m_pendingWrite = PendingWrite{WriteTarget::ButtonTable, first, second, {}};
            }
            break;
        case 0x0F:
            // Macro slots are numbered 1 to 12 here; CommitLocked subtracts one.
            if (first >= 1 && first <= kSimMacroSlotCount) {
                m_pendingWrite = PendingWrite{WriteTarget::MacroSlotArea, first, second, {}};
            }
            break;
        // A staged reply fills the first bytes of m_reply and zeroes the rest.
        case 0x80:
            m_reply = {0x80, m_state.firmwareVersion[0], m_state.firmwareVersion[1]};
            break;
        case 0x82:
            m_reply = {0x82, m_state.bank};
            break;
        // Chunks go behind any still unread; an invalid bank yields a zero page. Bytes past the
        // 128-byte page are filler and the last chunk is zero-padded: a length of 130 gives three
        // chunks, the third holding two filler bytes then zeros, and a length of 0 queues none.
        case 0x8C: {
            const uint8_t length = m_state.replyLength.value_or(kDefaultReplyLength);
            m_reply = {0x8C, first, length};
            std::vector<uint8_t> data(length, kSurplusFiller);
            SimArea page{};
            if (bankValid) {
                page = m_state.banks[first].settingsPage;
            }
            std::copy_n(page.begin(), std::min<size_t>(length, page.size()), data.begin());
            for (size_t offset = 0; offset < data.size(); offset += kChunk) {
                std::array<uint8_t, kChunk> chunk{};
                std::copy_n(data.begin() + static_cast<ptrdiff_t>(offset),
                            std::min(kChunk, data.size() - offset), chunk.begin());
                m_outgoing.push_back(chunk);
            }
            break;
        }
        default:
            // Any other code with the high bit set stages a reply of just the code; other codes
            // only end the data phase.
            if ((code & 0x80) != 0) {
                m_reply = {code};
            }
            break;
    }
    // A zero-byte data phase is not armed, so the next output report is ignored instead of
    // committing an empty write.
    if (m_pendingWrite && m_pendingWrite->length == 0) {
        m_pendingWrite.reset();
    }
}

// Called only with a data phase armed. It stores at most the announced length, the received bytes
// and 128, whichever is least; the rest of the last report is discarded.
void SimulatedMouse::CommitLocked() {
    PendingWrite& write = *m_pendingWrite;
    SimArea* target = nullptr;
    switch (write.target) {
        case WriteTarget::SettingsPage:
            target = &m_state.banks[write.index].settingsPage;
            break;
        case WriteTarget::ButtonTable:
            target = &m_state.banks[write.index].buttonTable;
            break;
        case WriteTarget::MacroSlotArea:
            target = &m_state.macroSlots[write.index - 1];
            break;
    }
    const size_t count = std::min({write.length, write.received.size(), target->size()});
    std::copy_n(write.received.begin(), count, target->begin());
    m_pendingWrite.reset();
}

}  // namespace ventrio
