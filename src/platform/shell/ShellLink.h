// The shell link object behind CLSID_ShellLink.
#pragma once

#include <win/unknwn.h>

namespace platform::shell {

// A new shell link object with one reference, seen through its IUnknown.
IUnknown* CreateShellLink();

} // namespace platform::shell
