#include <ufs/FileConfigTextFile.h>

#include "IniText.h"

bool FileConfigTextFile::Create(const std::string& path)
{
    if (!CreateNew(path))
        return false;
    CloseFile();
    return true;
}

bool FileConfigTextFile::ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    if (!OpenRead(path))
        return false;
    std::string bytes;
    char chunk[1024];
    long got;
    do {
        got = ReadChunk(chunk, sizeof chunk);
        if (got < 0) {
            CloseFile();
            return false;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    } while (got == static_cast<long>(sizeof chunk));
    CloseFile();
    ufs::ini::SplitLines(bytes, lines);
    return true;
}
