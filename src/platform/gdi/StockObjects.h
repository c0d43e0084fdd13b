// The stock objects and the system colours. They live as long as the
// process; DeleteObject leaves them alone.
#pragma once

#include <win/gdi_defs.h>

namespace platform::gdi {

// The stock 1 x 1 monochrome bitmap of a new memory DC.
HGDIOBJ DefaultBitmap();

}  // namespace platform::gdi
