// The render command of skinview: screenshots of a skin's windows, built by
// the skin engine on the headless display (see Render.cpp for the files).
#pragma once

#include <string>

namespace skinview {

// Renders the skin in the host folder dir into out_dir (created when
// missing) and prints the names of the files written. 0 on success.
int RenderSkin(const std::string& dir, const std::string& out_dir);

} // namespace skinview
