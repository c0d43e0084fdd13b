// Starting programs of the machine from the host: a Windows command line
// started with CreateProcess, waited for, its exit code returned.
#pragma once

#include <string>
#include <vector>

namespace machine {

struct Started {
    bool ok = false;
    unsigned long exit_code = 0; // the program's, when it ran
    std::string error;           // why it could not be started
};

// Starts the command line in `folder` (a Windows path; "" for the current
// folder) and waits until the program ends.
Started RunAndWait(const std::string& command_line, const std::string& folder = "");

// The program's path and its arguments as one command line, each quoted
// as the runtime library will split it again.
std::string CommandLineOf(const std::string& program, const std::vector<std::string>& args);

// `command_line` with the arguments appended, quoted the same way.
std::string WithArguments(const std::string& command_line, const std::vector<std::string>& args);

} // namespace machine
