// Copying results into callers' buffers by the Windows conventions.
#pragma once

#include <string_view>

#include <win/types.h>

namespace platform::detail {

// When the text and its terminator fit, copies them and returns the text's
// length; otherwise copies nothing and returns the size needed, terminator
// included.
DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size);

} // namespace platform::detail
