// Folder helpers on Windows paths ("\" and "/" both separate). A location is
// a folder path that ends with a separator.
#pragma once

#include <string>

#include <win/types.h>

// Whether a folder of that name exists (a file of that name gives false).
// Trailing separators are ignored, except in a one-character path and in a
// drive root such as "c:\".
bool FolderExists(const char* path);

// Creates one folder whose parent exists.
bool MakeFolder(const char* path);

// Removes one empty folder.
bool RemoveFolder(const char* path);

// Removes a folder with everything in it, depth first. Errors are ignored:
// what cannot be removed (a read-only file, say) stays, with the folders
// that hold it. A symbolic link is removed as a link; what it points to is
// never touched, and a path that is itself a link to a folder only loses
// the link.
void RemoveFolderTree(const char* path);

// The free space of the volume that holds the location, in whole MiB; 0
// when the system cannot tell.
ULONGLONG FreeSpaceMB(const char* location);

// The location followed by "_temp00", "_temp01", ...: the first of these
// names that is not an existing folder.
std::string ProbeFolderName(const char* location);

// Whether a folder can be made at the location itself (use_as_is) or at its
// ProbeFolderName. The probe folder's path is written to the current log
// first; a probe folder that was made is removed again.
bool ProbeWritable(const char* location, bool use_as_is);
