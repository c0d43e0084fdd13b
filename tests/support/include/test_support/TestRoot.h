// Every test process runs inside a private folder made before main(): the
// machine root, the host temporary folder and the runtime folder (named
// mutexes) all lie below it, and it is removed when the process ends.
// Set LUMO_KEEP_TEST_ROOT=1 to keep it for inspection.
#pragma once

#include <filesystem>

namespace lumo::test {

// The private folder of this test process.
std::filesystem::path TestRoot();

// A fresh, empty folder below TestRoot(), unique within the process.
std::filesystem::path MakeScratchFolder(const char* hint = "scratch");

} // namespace lumo::test
