// How much of its slot in the mouse a macro takes: the encoder's count of the bytes its event
// records need against the 126 a slot has for them, and how many of its lines a macro that does
// not fit loses (the encoder cuts after the last whole record that fits). The macro manager shows
// it while the user records and edits, before anything is cut.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "config/config_record.h"
#include "macro/macro_model.h"

namespace ventrio {

// The bytes of a slot the event records may take; the first two hold the loop count.
inline constexpr size_t kMacroEventBytes = kMacroSlotSize - 2;

struct MacroCapacity {
    size_t bytesUsed = 0;  // by the event records; more than kMacroEventBytes when cut
    // The lines from the first event whose record does not fit to the end: nothing of them
    // reaches the mouse.
    size_t linesCut = 0;

    bool Cut() const { return linesCut > 0; }
    // The part of a bar `width` pixels long that shows the bytes used, full when cut.
    int FillWidth(int width) const;
    bool operator==(const MacroCapacity&) const = default;
};

MacroCapacity MeasureCapacity(std::span<const MacroLine> lines);

// A text of the table with its "%d" placeholders filled in order; placeholders without a number
// stay as they are.
std::string FillNumbers(std::string_view text, std::span<const long> numbers);

}  // namespace ventrio
