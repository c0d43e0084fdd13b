// UTF-8 and UTF-16 conversions shared by the code page functions and the
// shell link writer.
#pragma once

#include <win/types.h>

#include <string>
#include <string_view>

namespace platform::shell {

// Invalid UTF-8 bytes become the Latin-1 character of the same number;
// *invalid (when given) tells whether there was one.
std::u16string Utf8ToUtf16(std::string_view text, bool* invalid = nullptr);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace platform::shell
