// Reading host files and the reports of host tools, for tests that check
// what the programs wrote.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lumo::test {

// The whole content of a host file, byte for byte; empty when it cannot be
// read.
std::string ReadAll(const std::filesystem::path& path);

// The report of Debian's lnkinfo on a shell link file (standard output and
// error), or nothing when the tool is not installed.
std::optional<std::string> LnkInfo(const std::filesystem::path& file);

// What a shell command did: its exit status (-1 when it did not exit) and
// what it wrote to standard output and standard error.
struct CommandResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs a command line through the shell; its output is caught in files of
// a scratch folder, which are removed again.
CommandResult RunCommand(const std::string& command);

// A word quoted for the shell, whatever characters it holds.
std::string ShellQuote(const std::string& word);

} // namespace lumo::test
