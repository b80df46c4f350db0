/*
 * Keeps one process-wide trace sink behind a mutex and hands each traced line to it. TraceF
 * formats a line only when a sink is installed. TraceCapture swaps in a collecting sink for its
 * lifetime.
 */
#include "platform/trace.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace ventrio {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

TraceSink& Sink() {
    static TraceSink sink;
    return sink;
}

}  // namespace

TraceSink SetTraceSink(TraceSink sink) {
    std::lock_guard lock(SinkMutex());
    TraceSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

// The sink runs with the mutex held, and the mutex is not recursive, so a sink must neither trace
// nor set the sink.
void Trace(std::string_view text) {
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(text);
    }
}

bool Tracing() {
    std::lock_guard lock(SinkMutex());
    return static_cast<bool>(Sink());
}

void TraceF(const char* format, ...) {
    // Formatting a line nobody reads costs more than the check: readers of hostile files trace on
    // every bad count.
    if (!Tracing()) {
        return;
    }
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its va_list, so it works on a copy and `args` stays intact for
    // the second pass.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        Trace(std::string_view(buffer.data(), static_cast<size_t>(length)));
    }
    va_end(args);
}

TraceCapture::TraceCapture() {
    m_previous = SetTraceSink([this](std::string_view text) {
        std::lock_guard lock(m_mutex);
        m_text.append(text);
    });
}

// Captures must end in reverse order of creation; otherwise a restored sink can be a lambda whose
// capture is already destroyed.
TraceCapture::~TraceCapture() {
    SetTraceSink(std::move(m_previous));
}

std::string TraceCapture::Text() const {
    std::lock_guard lock(m_mutex);
    return m_text;
}

void TraceCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_text.clear();
}

}  // namespace ventrio
