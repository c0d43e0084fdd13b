// What a process learns at its start: the command line and program file that
// its parent handed over (see Process.cpp), or what the host gives when a
// shell started it.
#pragma once

#include <filesystem>
#include <string>

namespace platform::detail {

// Names of the hand-over variables. They are removed from the environment as
// the process starts, so that no grandchild inherits them.
inline constexpr const char* kHandOverCommandLine = "LUMO_CHILD_COMMAND_LINE";
inline constexpr const char* kHandOverModulePath = "LUMO_CHILD_MODULE_PATH";
inline constexpr const char* kHandOverShowWindow = "LUMO_CHILD_SHOW_WINDOW";

// Takes the hand-over variables out of the environment and keeps them with
// the program's arguments. Runs before main() (LastError.cpp); later calls do
// nothing.
void CaptureStartup(int argc, char** argv);

// The process's own command line (GetCommandLine): the one it was started
// with by CreateProcess, or its argv quoted by QuoteCommandLine when a shell
// started it.
const std::string& OwnCommandLine();

// The host path of the program file this process runs.
const std::filesystem::path& ModuleHostPath();

} // namespace platform::detail
