// Writes a new version of a file: a temporary file beside the target that
// replaces the target in one step when it is committed, so that a crash
// leaves either the old or the new file.
#pragma once

#include <string>
#include <string_view>

class FileConfigTempFile {
public:
    virtual ~FileConfigTempFile() = default;

    // Creates a fresh temporary file in the folder of target.
    virtual bool Open(const std::string& target) = 0;
    // Writes all of text; false when not every byte was taken.
    virtual bool Write(std::string_view text) = 0;
    // Flushes the temporary file to disk, closes it and renames it over
    // the target.
    virtual bool Commit() = 0;
    // Removes the temporary file.
    virtual bool Discard() = 0;
};
