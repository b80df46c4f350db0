// A Windows version as the system reports it to the program (major.minor: 6.1 is Windows 7, 6.2
// Windows 8). The fonts of some pages depend on it, so the portable models take it as a value.
#pragma once

namespace ventrio {

struct WindowsVersion {
    unsigned major = 0;
    unsigned minor = 0;
};

}  // namespace ventrio
