// Reads a file as a list of lines and creates files: the source of the main
// file's bytes.
#pragma once

#include <string>
#include <vector>

class FileConfigTextFile {
public:
    virtual ~FileConfigTextFile() = default;

    // Creates the file, truncating it when it exists.
    bool Create(const std::string& path);

    // Opens the file and splits all its bytes into lines. A line ends at
    // LF, CR LF or a lone CR; the line ends are not kept.
    bool ReadLines(const std::string& path, std::vector<std::string>& lines);

protected:
    virtual bool CreateNew(const std::string& path) = 0;
    virtual bool OpenRead(const std::string& path) = 0;
    // Returns the number of bytes read, or -1 on an error.
    virtual long ReadChunk(char* buffer, long count) = 0;
    virtual void CloseFile() = 0;
};
