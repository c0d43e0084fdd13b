// The skin checker's last word: the skin engine itself loads the skin, off
// screen, as skinview render and the setup program do (the main window's
// skin, then each message box's). A skin the engine refuses gives one
// finding for each line the engine logged about it, so that lint never
// passes a skin that render cannot load.
#pragma once

#include "SkinLint.h"

#include <string>
#include <vector>

namespace skinview {

// Nothing when the engine loads every file of the skin in skin_dir.
std::vector<Finding> LoadWithEngine(const std::string& skin_dir);

} // namespace skinview
