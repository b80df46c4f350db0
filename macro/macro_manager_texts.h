// The macro manager's own texts in its four languages. A language code other than "EN", "DE",
// "CHS" and "CHT" leaves them all empty, as it leaves the text table.
#pragma once

#include <string_view>

namespace ventrio {

enum class ManagerText {
    Title,
    NameHeading,
    KeyHeading,
    OptionsHeading,
    RecordDelay,
    Loops,
    New,
    Delete,
    Ok,
    Cancel,
    StartRecording,
    StopRecording,
    InsertLeftButton,
    InsertMiddleButton,
    InsertRightButton,
    InsertDelay,
    LimitCaption,
    LimitMessage,
    BaseWord,  // of the names New makes: Macro_1, Makro_1...
};

std::string_view ManagerTextFor(ManagerText text, std::string_view languageCode);

}  // namespace ventrio
