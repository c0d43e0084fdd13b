// Starting the programs that the benchmarks measure.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Runs the program (looked up on PATH) with the arguments and waits for it.
// Returns its exit code, or -1 when it could not run or did not exit.
int Spawn(const std::vector<std::string>& args);

} // namespace bench
