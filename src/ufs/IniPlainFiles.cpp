#include "IniPlainFiles.h"

#include "DiagnosticLog.h"
#include "IniText.h"

#include <platform/paths.h>
#include <win/crt.h>
#include <win/files.h>
#include <win/folders.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ufs::ini {

bool PlainFileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PlainFileCanBeRead(const std::string& path)
{
    int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return false;
    _close(fd);
    return true;
}

bool PlainFileTooLarge(const std::string& path)
{
    const std::optional<std::filesystem::path> host = platform::HostPathOf(path);
    std::error_code error;
    return host && std::filesystem::file_size(*host, error) > kMaxIncludeBytes && !error;
}

std::string FileIdentity(const std::string& path)
{
    // When no full path can be formed, the path is compared as it was given, with only its letters
    // folded.
    std::optional<std::string> full = platform::FullWindowsPath(path);
    return FoldName(full ? *full : path);
}

std::string IncludeRefusal(const std::string& folder, const std::string& name)
{
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    bool climbs = name.find(':') != std::string::npos;
    for (size_t start = 0; start <= name.size() && !climbs;) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        climbs = name.compare(start, end - start, "..") == 0;
        start = end + 1;
    }
    if (absolute || climbs)
        return "the name leaves the folder of the including file";
    if (name.empty())
        return {};

    namespace fs = std::filesystem;
    const std::optional<fs::path> host = platform::HostPathOf(folder.empty() ? name : folder + "/" + name);
    const std::optional<fs::path> home = platform::HostPathOf(folder.empty() ? std::string(".") : folder);
    std::error_code error;
    if (!host || !home || !fs::exists(*host, error))
        return {};
    if (!fs::is_regular_file(*host, error))
        return "it is not a regular file";
    const fs::path real = fs::canonical(*host, error);
    const fs::path realHome = fs::canonical(*home, error);
    const auto [homeEnd, realEnd] = std::mismatch(realHome.begin(), realHome.end(), real.begin(), real.end());
    if (error || homeEnd != realHome.end())
        return "it lies outside the folder of the including file";
    if (fs::file_size(real, error) > kMaxIncludeBytes || error)
        return "it is larger than 16 MiB";
    return {};
}

// --- PlainTextFile ----------------------------------------------------------

PlainTextFile::~PlainTextFile()
{
    CloseFile();
}

bool PlainTextFile::CreateNew(const std::string& path)
{
    CloseFile();
    fd_ = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    return fd_ >= 0;
}

bool PlainTextFile::OpenRead(const std::string& path)
{
    CloseFile();
    fd_ = _open(path.c_str(), _O_RDONLY | _O_BINARY);
    return fd_ >= 0;
}

long PlainTextFile::ReadChunk(char* buffer, long count)
{
    return _read(fd_, buffer, static_cast<unsigned int>(count));
}

void PlainTextFile::CloseFile()
{
    if (fd_ >= 0)
        _close(fd_);
    fd_ = -1;
}

// --- TempFileBase -----------------------------------------------------------

TempFileBase::~TempFileBase()
{
    // Derived classes have closed their file by now; what is left of an
    // uncommitted temporary file is removed.
    if (!temp_.empty() && !DeleteFile(temp_.c_str()))
        LogSysError("can't remove temporary file '%s'", temp_.c_str());
}

bool TempFileBase::Open(const std::string& target)
{
    char name[MAX_PATH + 1] = {};
    // With 0 as the number, the call picks an unused name and creates the file, so CreateTemp
    // opens a file that already exists. Using the target's folder keeps the later rename on one
    // volume.
    if (GetTempFileName(TempFolder(target).c_str(), "wx_", 0, name) == 0)
        return false;
    target_ = target;
    temp_ = name;
    if (!CreateTemp(temp_)) {
        Discard();
        return false;
    }
    return true;
}

bool TempFileBase::Commit()
{
    // Empty before Open and after a successful Commit or Discard.
    if (temp_.empty())
        return false;
    // On failure temp_ keeps its name, so Discard or the destructor still removes the file.
    if (!FlushAndClose())
        return false;
    // The rename replaces the target in one step: a reader or a crash sees
    // the old file or the new one, never a missing or partial file.
    if (!MoveFileEx(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    // The name now belongs to nothing; clearing it stops the destructor from trying to delete it.
    temp_.clear();
    return true;
}

bool TempFileBase::Discard()
{
    if (temp_.empty())
        return true;
    // Windows does not delete a file while this descriptor holds it open, so closing comes first.
    CloseTemp();
    bool removed = DeleteFile(temp_.c_str()) != FALSE;
    if (!removed)
        LogSysError("can't remove temporary file '%s'", temp_.c_str());
    temp_.clear();
    return removed;
}

// --- PlainTempFile ----------------------------------------------------------

PlainTempFile::~PlainTempFile()
{
    // The base destructor can no longer call CloseTemp here, so each derived class closes its own
    // file before the base deletes it.
    CloseTemp();
}

bool PlainTempFile::CreateTemp(const std::string& path)
{
    fd_ = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    return fd_ >= 0;
}

bool PlainTempFile::Write(std::string_view text)
{
    // One call may write only part of the text, so the loop goes on with the rest. A result of 0
    // counts as failure, which keeps the loop from running forever.
    while (!text.empty()) {
        int written = _write(fd_, text.data(), static_cast<unsigned int>(text.size()));
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool PlainTempFile::FlushAndClose()
{
    bool committed = _commit(fd_) == 0;
    // Closes even when the commit failed, so that the descriptor is released either way.
    bool closed = _close(fd_) == 0;
    fd_ = -1;
    return committed && closed;
}

void PlainTempFile::CloseTemp()
{
    if (fd_ >= 0)
        _close(fd_);
    fd_ = -1;
}

} // namespace ufs::ini
