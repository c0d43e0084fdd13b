#include "BrowserAddress.h"

#include <platform/paths.h>

#include <cctype>

namespace platform::controls {
namespace {

bool HasDrive(const std::string& s)
{
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

std::string Decoded(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '/' ? '\\' : s[i];
        }
    }
    return out;
}

// The path of an address: the file: prefix (with the slashes after it),
// the query and the fragment cut, escapes decoded, "/" turned into "\".
std::string PlainPath(const std::string& address)
{
    std::string ref = address.substr(0, address.find_first_of("#?"));
    if (StartsWithNoCase(ref, "file:")) {
        ref.erase(0, 5);
        // file:///C:/x and file://C:/x alike.
        while (!ref.empty() && ref[0] == '/')
            ref.erase(0, 1);
    }
    return Decoded(ref);
}

} // namespace

bool IsShellAddress(const std::string& address)
{
    if (HasDrive(address))
        return false;
    const size_t colon = address.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(address[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return !StartsWithNoCase(address, "file:");
}

std::string FragmentOf(const std::string& address)
{
    const size_t hash = address.find('#');
    return hash == std::string::npos ? "" : address.substr(hash + 1);
}

std::optional<std::string> LocalPathOf(const std::string& address, const std::string& base)
{
    if (IsShellAddress(address))
        return std::nullopt;
    std::string path = PlainPath(address);
    const std::string from = PlainPath(base);
    if (path.empty() && from.empty())
        return std::nullopt;
    if (path.empty()) {
        path = from;
    } else if (!HasDrive(path) && path[0] == '\\') {
        path = (HasDrive(from) ? from.substr(0, 2) : std::string()) + path;
    } else if (!HasDrive(path)) {
        const size_t slash = from.rfind('\\');
        path = (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + path;
    }
    return platform::FullWindowsPath(path).value_or(path);
}

} // namespace platform::controls
