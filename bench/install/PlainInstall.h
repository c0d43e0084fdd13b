// The plain install, the contender of the transactional one: the same
// steps without a staging folder, a journal or anything moved aside: an
// earlier installation removed, the product extracted straight into the
// installation folder, then the system-folder copy, the uninstall entry,
// the description copy and the shortcuts.
#pragma once

#include <it/ITRegSetup.h>

#include <string>

// Installs the package's product; false when a step fails.
bool PlainInstall(const std::string& package, ITRegSetup& setup);
