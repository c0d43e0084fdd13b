// The starter's program entry: opens "install_log.txt" in the current
// folder, runs the installation procedure and ends with the setup program's
// exit code, or with the starter's own code of the step that failed.
#include "InstallStarterBase.h"
#include "StarterExitCodes.h"

#include <base/LogFile.h>

#include <platform/plain_box.h>

#include <wx/init.h>

int main(int argc, char** argv)
{
    // The command line is not looked at.
    (void)argc;
    (void)argv;
    if (!wxInitialize())
        return kExitBaseLibraryFailed;
    // The starter has no window of its own; its two failure messages are
    // plain message boxes, which load Xlib only when one is shown.
    platform::InitPlainMessageBox();

    static LogFile log;
    log.Open("install_log.txt", false); // a log that cannot be opened writes to standard output
    g_pCurrentLog = &log;

    int exit_code = kExitSetupResultUnknown;
    try {
        log.Write("INSTALL LOG:");
        log.Write("Creating installation app. class");
        InstallStarterBase app;
        try {
            exit_code = app.Run();
        } catch (...) {
            exit_code = app.FailureCode();
            throw;
        }
    } catch (...) {
        log.Write("failed.");
    }

    wxUninitialize();
    log.Close();
    return exit_code;
}
