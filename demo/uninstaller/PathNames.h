// Windows path names as the uninstaller looks at them.
#pragma once

#include <string>

// Whether a name stands for one file or folder in a folder: not empty, not
// "." or "..", without path separators, drive colons, wildcards or other
// characters that a file name cannot hold, and without blanks at its ends
// (which the system drops, so that the name would mean another one).
bool IsPlainName(const std::string& name);

// The folder part of a path, with its final "\" ("" for a bare name), and
// the name after it.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

// Whether two Windows paths name the same place, as the file system
// compares names (without regard to ASCII case).
bool SamePath(const std::string& a, const std::string& b);
