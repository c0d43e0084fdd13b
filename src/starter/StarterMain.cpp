// The starter's program entry: opens "install_log.txt" in the current
// folder, runs the installation procedure and always ends with exit code 0.
#include "InstallStarterBase.h"

#include <base/LogFile.h>

#include <platform/controls.h>

#include <wx/init.h>

int main(int argc, char** argv)
{
    // The command line is not looked at.
    (void)argc;
    (void)argv;
    if (!wxInitialize())
        return 0;
    // The starter has no window of its own, but its two failure messages
    // are standard message boxes: they need the layer's dialog.
    platform::InitControls();

    static LogFile log;
    log.Open("install_log.txt", false); // a log that cannot be opened writes to standard output
    g_pCurrentLog = &log;

    try {
        log.Write("INSTALL LOG:");
        log.Write("Creating installation app. class");
        InstallStarterBase app;
        app.Run();
    } catch (...) {
        log.Write("failed.");
    }

    wxUninitialize();
    log.Close();
    return 0;
}
