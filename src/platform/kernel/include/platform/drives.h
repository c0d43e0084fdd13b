// The drive table: which drive letters exist and which host folder each one
// is. C: is the folder "c" of the machine root and Z: is the host's "/";
// other letters come from the text file "drives" in the machine root (see
// docs/machine.md), which may also remap C: and Z:.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

enum class DriveKind {
    Fixed,     // "fixed": a writable hard disk
    Removable, // "removable": writable, reported as DRIVE_REMOVABLE
    CdRom,     // "cdrom": read-only; every write fails with access denied
};

struct Drive {
    char letter = 'C'; // upper case
    std::filesystem::path host_folder;
    DriveKind kind = DriveKind::Fixed;

    bool ReadOnly() const { return kind == DriveKind::CdRom; }
};

// The drive of a letter (either case), or nothing when it is not mapped.
std::optional<Drive> FindDrive(char letter);

// Every mapped drive, in letter order.
std::vector<Drive> Drives();

// Writes a drive into the table (replacing an earlier mapping of the letter).
// The host folder must be an absolute path. Returns false on a bad letter or
// path, or when the table cannot be written.
bool MapDrive(char letter, const std::filesystem::path& host_folder, DriveKind kind = DriveKind::Fixed);

// Removes a letter from the table; C: and Z: fall back to their defaults.
bool UnmapDrive(char letter);

} // namespace platform
