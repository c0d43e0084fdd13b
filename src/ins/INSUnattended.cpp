/*
 * Runs an installation without a window, with its choices taken from environment variables. Read
 * collects them, INSInstallUnattended turns them and the starter's path into a request for
 * INSInstall, and LogObserver hands problems to INSTellLines, which writes to the current log or,
 * without one, to standard output.
 */
#include <ins/INSUnattended.h>

#include <ins/INSInstallation.h>

#include <base/LogFile.h>
#include <it/ITRegSetupInstall.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// An unattended run's side of the procedure: problems become log lines,
// progress is not shown.
class LogObserver : public INSInstallObserver {
public:
    void Problem(const char* text) override { INSTellLines(text); }
    void Progress(ULONGLONG, ULONGLONG) override {}
};

} // namespace

INSUnattendedSettings INSUnattendedSettings::Read()
{
    INSUnattendedSettings settings;
    const char* silent = std::getenv("LUMO_SETUP_SILENT");
    settings.silent = silent && std::string_view(silent) == "1";
    if (const char* desktop = std::getenv("LUMO_SETUP_DESKTOP")) {
        // Only "0" turns the icon off. Any text other than "0" and "1" keeps the default and is
        // remembered, so that INSInstallUnattended can log it.
        if (std::string_view(desktop) == "0")
            settings.desktop = false;
        else if (std::string_view(desktop) != "1")
            settings.refused_desktop = desktop;
    }
    if (const char* folder = std::getenv("LUMO_SETUP_FOLDER"))
        settings.folder = folder;
    return settings;
}

void INSTellLines(const char* text)
{
    std::string_view rest = text ? text : "";
    while (!rest.empty()) {
        // Without a further line break, end is npos and substr takes all that remains. Empty lines
        // are dropped: "a\n\nb" gives two lines.
        const size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty())
            continue;
        if (g_pCurrentLog) {
            g_pCurrentLog->Write("%s", line.c_str());
        } else {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    }
}

int INSInstallUnattended(const INSUnattendedSettings& settings, const std::string& starter)
{
    INSInstallRequest request;
    ITRegSetupInstall::RI(request.setup);
    request.starter = INSStarterOf(starter);
    request.desktop = settings.desktop;
    request.folder = settings.folder;
    if (g_pCurrentLog && !settings.refused_desktop.empty())
        g_pCurrentLog->Write("LUMO_SETUP_DESKTOP=%s is neither 0 nor 1: the desktop icon is made",
                             settings.refused_desktop.c_str());
    if (g_pCurrentLog)
        g_pCurrentLog->Write("Starting installation");
    LogObserver observer;
    // The request is moved from here and must not be used afterwards.
    const INSInstallResult result = INSInstall(std::move(request), observer);
    if (g_pCurrentLog)
        g_pCurrentLog->Write("Unattended installation ended with exit code %d", result.code);
    return result.code;
}
