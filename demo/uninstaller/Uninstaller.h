// Removes what an installation wrote, as an UninstallPlan names it, and
// nothing else: a shortcut only when it points where the installation's
// did, the Start-menu folder only when nothing else is left in it, the
// installation folder with everything in it (links in it are removed as
// links, never followed), and the uninstall entry only when it names this
// uninstaller and everything else went.
#pragma once

#include "UninstallPlan.h"

#include <string>
#include <vector>

struct UninstallReport {
    std::vector<std::string> removed;  // what went, one path or key each
    std::vector<std::string> kept;     // what was left on purpose, and why
    std::vector<std::string> failures; // what could not be removed
};

UninstallReport RemoveInstallation(const UninstallPlan& plan);
