/*
 * Reduces the arguments to a mode and a window handle, with the settings box as the result for
 * anything unrecognised. The letter after the switch sign alone picks the mode.
 */
#include "SaverCommandLine.h"

#include <cctype>
#include <charconv>

namespace {

// Reads a handle in decimal; false (and the handle unchanged) when the text
// is not one.
bool ParseHandle(const std::string& text, unsigned long& handle)
{
    unsigned long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text, so "12x" is refused, as is a number too large for
    // unsigned long.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    handle = value;
    return true;
}

} // namespace

SaverCommand ParseSaverCommandLine(const std::vector<std::string>& args)
{
    SaverCommand command;
    if (args.empty() || args[0].size() < 2 || (args[0][0] != '/' && args[0][0] != '-'))
        return command;
    switch (std::tolower(static_cast<unsigned char>(args[0][1]))) {
    case 's': command.mode = SaverMode::FullScreen; return command;
    case 'p': command.mode = SaverMode::Preview; break;
    case 'c': command.mode = SaverMode::Settings; break;
    default: return command;
    }
    std::string rest = args[0].substr(2);
    if (!rest.empty() && rest[0] == ':')
        rest.erase(0, 1);
    // "/p:1234" and "/p1234" both leave "1234" in rest. The next argument is tried only when rest
    // is empty, so "/p:12x 99" keeps window at 0.
    if (!ParseHandle(rest, command.window) && rest.empty() && args.size() > 1)
        ParseHandle(args[1], command.window);
    return command;
}
