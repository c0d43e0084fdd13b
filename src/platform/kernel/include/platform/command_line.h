// Command lines in the Windows form: splitting and quoting, and the show
// command a started program was given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a whole command line by the runtime library's rules: the first
// token (the program) ends at the closing quote or the first blank, without
// backslash rules; later tokens follow the backslash and quote rules
// (2n backslashes and a quote give n backslashes and toggle quoting, 2n+1 give
// n backslashes and a literal quote, "" inside quotes gives one quote).
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// Joins arguments so that SplitCommandLine gives them back.
std::string QuoteCommandLine(const std::vector<std::string>& args);


// The show command handed over by the parent's STARTUPINFO
// (STARTF_USESHOWWINDOW), or 10 (SW_SHOWDEFAULT) when there was none.
int StartupShowCommand();

} // namespace platform
