// The starter's switches for an unattended installation, from its command
// line, and their hand-over to the setup program through its environment
// (the setup program's command line stays as it is):
//   /S or --silent   LUMO_SETUP_SILENT=1; the starter shows no box either
//   /DESKTOP=0|1     LUMO_SETUP_DESKTOP=0 or 1, the desktop shortcut
//   /D=PATH          LUMO_SETUP_FOLDER=PATH, the installation folder as a
//                    Windows path; it takes the rest of the command line,
//                    blanks included, so it comes last
// The switch names are compared without regard to case.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct StarterOptions {
    bool silent = false;
    std::optional<bool> desktop;
    std::optional<std::string> folder;
    // The arguments that are none of the switches (or a switch without a
    // usable value), which the starter ignores.
    std::vector<std::string> ignored;

    // Reads the arguments after the program name.
    static StarterOptions Parse(const std::vector<std::string>& args);

    // Sets the three variables for what was given and removes those that
    // were not, so that none comes from the starter's own environment.
    void HandOver() const;
};
