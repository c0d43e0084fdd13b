// The hive files on disk. Readers load a hive without locking (every change
// replaces the file with one rename, so a reader sees the old or the new
// file whole); writers hold an exclusive lock on the hive's lock file across
// read, change and replace, so concurrent writers lose nothing.
#pragma once

#include "Hive.h"

#include <win/types.h>

#include <filesystem>
#include <functional>

namespace platform::registry {

enum class Root { LocalMachine, CurrentUser };

std::filesystem::path HivePath(Root root);

// Loads the hive of a root into *hive. A hive file that does not exist is an
// empty hive, except the current user's, which first use writes with the
// Shell Folders values. Returns a Windows error code.
LONG LoadHive(Root root, Hive* hive);

// Loads the hive under the lock, lets change() edit it and, when change()
// returns ERROR_SUCCESS with *changed set, writes it back atomically.
LONG ModifyHive(Root root, const std::function<LONG(Hive&, bool* changed)>& change);

} // namespace platform::registry
