// The emulated machine: its root folder and the folders that first use
// creates. See docs/machine.md for the layout.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The machine root (LUMO_MACHINE_ROOT, default $XDG_DATA_HOME/lumo-machine,
// else ~/.local/share/lumo-machine), an absolute host path. The first call
// for a root makes sure the machine's standard folders exist; two processes
// doing that at once are safe.
std::filesystem::path MachineRoot();

// The host folder of drive C:.
std::filesystem::path SystemDriveFolder();

// Windows paths of the user's desktop and Start-menu programs folders, as
// the registry's Shell Folders values "Desktop" and "Programs" name them.
std::string DefaultDesktopFolder();
std::string DefaultProgramsFolder();

} // namespace platform
