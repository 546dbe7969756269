// The MSI's check that the program is not running when it is upgraded,
// repaired or removed. Windows Installer cannot replace or remove a running
// program's file: Windows schedules it for the next restart, and Wine's
// installer leaves it behind without a word and reports success. The setup
// asks the user to close the program first; so does this, through the
// installer's own message, which a silent install answers with Cancel.

#include "running_mark.h"

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

namespace {

constexpr wchar_t running[] =
    L"Bore-depth calculator is running. Close every window of it, then press Retry.";

} // namespace

extern "C" __declspec(dllexport) UINT __stdcall WaitUntilClosed(MSIHANDLE install) {
    while (runningMark::programRuns()) {
        const MSIHANDLE record = MsiCreateRecord(0);
        MsiRecordSetStringW(record, 0, running);
        // Without a user interface the installer answers 0: nobody can close it.
        const int answer = MsiProcessMessage(
            install, INSTALLMESSAGE(INSTALLMESSAGE_ERROR | MB_RETRYCANCEL | MB_ICONEXCLAMATION),
            record);
        MsiCloseHandle(record);
        // The user's Cancel is the user's, as Windows Installer's own is;
        // with nobody to close it the install fails.
        if (answer == IDCANCEL)
            return ERROR_INSTALL_USEREXIT;
        if (answer != IDRETRY)
            return ERROR_INSTALL_FAILURE;
    }
    return ERROR_SUCCESS;
}
