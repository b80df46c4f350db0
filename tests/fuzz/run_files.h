// Files in memory for one fuzz run. They go when the run ends, and with them the parse the INI
// reader keeps: libFuzzer counts each run's allocations and frees, takes a run that leaves some
// behind for a leak, and runs it again under the leak checker, which costs more than the run.
#pragma once

#include "platform/ini_file.h"
#include "platform/memory_files.h"

namespace ventrio::fuzz {

class RunFiles {
  public:
    RunFiles() = default;
    ~RunFiles() { ForgetKeptIniParse(); }
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    MemoryFiles& Files() { return m_files; }

  private:
    MemoryFiles m_files;
};

}  // namespace ventrio::fuzz
