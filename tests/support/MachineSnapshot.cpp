/*
 * Flattens the drive folder and two registry hives into one map from name to content, then
 * compares two such maps by name and content.
 */
#include <test_support/MachineSnapshot.h>

#include <test_support/HostFiles.h>

#include <platform/machine.h>
#include <platform/registry.h>
#include <win/registry.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace lumo::test {

MachineSnapshot TakeMachineSnapshot()
{
    MachineSnapshot snapshot;
    const fs::path drive = platform::SystemDriveFolder();
    for (auto it = fs::recursive_directory_iterator(drive); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(drive).string();
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be recorded as a folder and its target lost.
        if (it->is_symlink())
            snapshot[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            snapshot[name] = "folder";
        else
            snapshot[name] = ReadAll(it->path());
    }
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        snapshot["hive " + platform::HiveFileOf(root).filename().string()] = ReadAll(platform::HiveFileOf(root));
    return snapshot;
}

std::string SnapshotDifferences(const MachineSnapshot& before, const MachineSnapshot& after)
{
    std::string out;
    for (const auto& [name, content] : before)
        if (!after.count(name))
            out += "gone: " + name + "\n";
        else if (after.at(name) != content)
            out += "changed: " + name + "\n";
    // Names in both maps were compared above, so only additions are left. They follow the other
    // lines, each group in the map's name order.
    for (const auto& [name, content] : after)
        if (!before.count(name))
            out += "new: " + name + "\n";
    return out;
}

} // namespace lumo::test
