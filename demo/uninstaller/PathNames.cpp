/*
 * Plain text work on Windows path names, with both slashes taken as separators; only SamePath goes
 * to the platform layer, for full paths.
 */
#include "PathNames.h"

#include <mfc/CString.h>
#include <platform/paths.h>

#include <cstring>

bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.front() == ' ' || name.back() == ' ')
        return false;
    // Taken as unsigned, so that bytes from 0x80 up do not turn negative and get refused as
    // control characters.
    for (unsigned char c : name)
        if (c < 0x20 || std::strchr("\\/:*?\"<>|", c))
            return false;
    return true;
}

std::string FolderOf(const std::string& path)
{
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string FileNameOf(const std::string& path)
{
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool SamePath(const std::string& a, const std::string& b)
{
    // A path that has no full form matches nothing, not even itself.
    auto full_a = platform::FullWindowsPath(a), full_b = platform::FullWindowsPath(b);
    return full_a && full_b && CString(full_a->c_str()).CompareNoCase(full_b->c_str()) == 0;
}
