// The unattended installation: with LUMO_SETUP_SILENT=1 the setup program
// shows no window and no box; it reads setup.ini, runs the install
// procedure with the desktop shortcut from LUMO_SETUP_DESKTOP (0 or 1,
// default 1) and the installation folder from LUMO_SETUP_FOLDER (when set),
// writes its log as usual and also to standard output, and ends with an
// exit code of INSExitCode.h.
#pragma once

#include <string>

struct INSUnattendedSettings {
    bool silent = false;
    bool desktop = true;
    std::string folder;
    // A LUMO_SETUP_DESKTOP other than "0" or "1": the installation logs it
    // and makes the desktop shortcut.
    std::string refused_desktop;

    // Reads the settings from the environment.
    static INSUnattendedSettings Read();
};

// Writes each line of a box text that is not empty to the current log
// (which an unattended run echoes to standard output), or to standard
// output while there is no log.
void INSTellLines(const char* text);

// Reads "setup.ini" of the current folder and installs the package of the
// starter at `starter`; returns the exit code. A setup.ini that cannot be
// read raises, as at an interactive start-up.
int INSInstallUnattended(const INSUnattendedSettings& settings, const std::string& starter);
