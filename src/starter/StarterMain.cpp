// The starter's program entry: opens "install_log.txt" in the current
// folder, runs the installation procedure and always ends with exit code 0.
#include "InstallStarterBase.h"

#include <base/LogFile.h>

#include <platform/plain_box.h>

#include <wx/init.h>

int main(int argc, char** argv)
{
    // The command line is not looked at.
    (void)argc;
    (void)argv;
    if (!wxInitialize())
        return 0;
    // The starter has no window of its own; its two failure messages are
    // plain message boxes, which load Xlib only when one is shown.
    platform::InitPlainMessageBox();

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
