#pragma once

// How the program's installers tell that it runs: by a named mutex that it
// holds while it runs, not by a window's caption, which any window of any
// program may have (an Explorer window of a folder so named), and which
// misses the program in another user's session. The global name reaches
// every session; the local one is held where a session may not make a
// global object. The setup checks the same names (data/windows/bore-depth.nsi).

#include <windows.h>

namespace runningMark {

inline constexpr const wchar_t* names[] = {L"Global\\BoreDepthCalculator.Running",
                                           L"Local\\BoreDepthCalculator.Running"};

// For the program: a handle to keep open while it runs (the system closes it
// as the process ends), or null if neither name could be made.
inline HANDLE hold() {
    for (const wchar_t* name : names) {
        if (HANDLE mark = CreateMutexW(nullptr, FALSE, name))
            return mark;
    }
    return nullptr;
}

// For the installers: whether the program runs anywhere on this computer.
inline bool programRuns() {
    for (const wchar_t* name : names) {
        if (HANDLE mark = OpenMutexW(SYNCHRONIZE, FALSE, name)) {
            CloseHandle(mark);
            return true;
        }
    }
    return false;
}

} // namespace runningMark
