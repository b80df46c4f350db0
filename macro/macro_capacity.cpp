/*
 * Measures a macro's use of its slot from the encoder's count, minus the two loop-count bytes. It
 * finds where a cut starts by counting event lines and skipping lines of kind Other.
 */
#include "macro/macro_capacity.h"

#include <algorithm>

#include "macro/macro_encoder.h"

namespace ventrio {

int MacroCapacity::FillWidth(int width) const {
    // Capped at 126, so a cut macro fills the whole bar. For example, 63 bytes on a width of 252
    // gives 126.
    const size_t shown = std::min(bytesUsed, kMacroEventBytes);
    return static_cast<int>(static_cast<size_t>(std::max(width, 0)) * shown / kMacroEventBytes);
}

MacroCapacity MeasureCapacity(std::span<const MacroLine> lines) {
    const MacroEncoding encoding = MeasureMacro(lines);
    MacroCapacity capacity;
    capacity.bytesUsed = encoding.bytesNeeded > 2 ? encoding.bytesNeeded - 2 : 0;
    if (!encoding.Cut()) {
        return capacity;
    }
    // The first event left out: the one after the events that were written.
    size_t events = 0;
    for (size_t j = 0; j < lines.size(); ++j) {
        if (KindOfLine(lines[j]) == MacroLineKind::Other) {
            continue;
        }
        // Events are counted from zero, so the event numbered eventsWritten is the first one left
        // out. With 2 written, the third event line and every line after it are cut.
        if (events++ == encoding.eventsWritten) {
            capacity.linesCut = lines.size() - j;
            break;
        }
    }
    return capacity;
}

std::string FillNumbers(std::string_view text, std::span<const long> numbers) {
    std::string filled;
    size_t next = 0;
    for (size_t at = 0; at < text.size();) {
        if (text.substr(at, 2) == "%d" && next < numbers.size()) {
            filled += std::to_string(numbers[next++]);
            at += 2;
        } else {
            filled += text[at++];
        }
    }
    return filled;
}

}  // namespace ventrio
