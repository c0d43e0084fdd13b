// The starter's program entry: reads its switches, opens "install_log.txt"
// in the current folder, runs the installation procedure and ends with the
// setup program's exit code, or with the starter's own code of the step that
// failed.
#include "InstallStarterBase.h"
#include "StarterExitCodes.h"

#include <base/LogFile.h>

#include <platform/plain_box.h>

#include <wx/init.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The switches of an unattended installation, for the setup program.
    const StarterOptions options = StarterOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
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
        InstallStarterBase app(options);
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
