// Cutting a text that was too long for its buffer.
#pragma once

#include <cstddef>

namespace base {

// The length to keep of a text of `length` bytes so that it does not end in
// the middle of a UTF-8 sequence: a lead byte whose sequence is incomplete
// and its continuation bytes are dropped. Text that is not UTF-8 is kept
// as it is (at most three bytes are examined).
std::size_t Utf8SafeLength(const char* text, std::size_t length);

} // namespace base
