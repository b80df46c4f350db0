// The program's single-instance mutex: the program holds it while it runs, and tools that write
// its files or talk to its mouse ask for it first.
#pragma once

namespace ventrio {

inline constexpr wchar_t kSingleInstanceMutexName[] = L"ZR5608152L_Mutex";

// Whether a copy of the program holds the mutex now (in this session).
bool ProgramIsRunning();

}  // namespace ventrio
