// The shared libraries of the user's machine: Debian 12 minbase with the X
// client libraries libx11-6 and libxext6 and what they pull in
// (user-machine-libraries.txt beside this module).
#pragma once

#include <string_view>

namespace portability {

// Whether the user's machine has a shared library of this soname.
bool UserMachineHas(std::string_view soname);

} // namespace portability
