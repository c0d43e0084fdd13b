// Text bytes of the drawing calls to characters: UTF-8, the code page of
// this platform.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform::gdi {

// Decodes UTF-8; a byte that does not begin a valid sequence becomes the
// Latin-1 character of its value. `offsets`, when given, receives the byte
// offset at which each character starts.
std::u32string DecodeText(const char* text, size_t bytes, std::vector<size_t>* offsets = nullptr);

}  // namespace platform::gdi
