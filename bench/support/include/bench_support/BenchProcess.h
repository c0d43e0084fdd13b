// Whole processes as benchmark contenders: each is started from nothing
// (posix_spawn, no shell), and its wall time runs from the start to its end
// as the parent sees it, so every contender pays its own start-up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ProcessRun {
    double seconds = 0;   // wall time from spawn to reaped
    long peak_kib = 0;    // the child's peak resident size
    int exit_code = -1;   // -1 when it could not start or a signal ended it
};

// Runs args[0] (found on PATH when it has no "/") with the other arguments.
// cpus > 0 lets the child run on only that many of the processors this
// process may use (those that were idle longest just before); 0 leaves it
// all of them. out_file, when
// given, receives the child's standard output.
ProcessRun RunProcess(const std::vector<std::string>& args, int cpus = 0, const std::string& out_file = {});

// As RunProcess, and ends this program with a message when the child fails.
double TimeProcess(const std::vector<std::string>& args, int cpus = 0);

// The number of processors this process may run on.
int UsableCpus();

// This program's own file, for starting it again in a child mode.
std::string SelfPath();

[[noreturn]] void Fail(const std::string& what);

// A new folder "<TMPDIR or /tmp>/<name>-XXXXXX" for one run, made the
// machine root's home (LUMO_MACHINE_ROOT is its "machine" folder), so that a
// benchmark never touches the user's own; an exit with a message when it
// cannot be made. The caller removes it.
std::filesystem::path MakeWorkFolder(const std::string& name);

// Makes the folder's "machine" folder the machine root of this process and
// the programs it starts.
void UseMachineRootIn(const std::filesystem::path& folder);

} // namespace bench
