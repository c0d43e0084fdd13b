// What a machine holds, for tests that check that a program left it as it
// was: every file and folder of drive C: (with the bytes of files, and the
// target of links) and the text of both registry hives, of the machine that
// LUMO_MACHINE_ROOT names.
#pragma once

#include <map>
#include <string>

namespace lumo::test {

// Names relative to drive C:'s folder ("Program Files/Aurora/setup.ini")
// and "hive <file name>", each with its content.
using MachineSnapshot = std::map<std::string, std::string>;

MachineSnapshot TakeMachineSnapshot();

// The differences, one line each ("gone: ", "changed: ", "new: " and the
// name), for a failure message; empty when there are none.
std::string SnapshotDifferences(const MachineSnapshot& before, const MachineSnapshot& after);

} // namespace lumo::test
