#include "IniPlainFiles.h"

#include "IniText.h"

#include <ufs/DiagnosticLog.h>

#include <platform/paths.h>
#include <win/crt.h>
#include <win/files.h>
#include <win/folders.h>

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

std::string FileIdentity(const std::string& path)
{
    std::optional<std::string> full = platform::FullWindowsPath(path);
    return FoldName(full ? *full : path);
}

// --- PlainTextFile ----------------------------------------------------------

PlainTextFile::~PlainTextFile()
{
    CloseFile();
}

bool PlainTextFile::CreateNew(const std::string& path)
{
    CloseFile();
    m_fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    return m_fd >= 0;
}

bool PlainTextFile::OpenRead(const std::string& path)
{
    CloseFile();
    m_fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
    return m_fd >= 0;
}

long PlainTextFile::ReadChunk(char* buffer, long count)
{
    return _read(m_fd, buffer, static_cast<unsigned int>(count));
}

void PlainTextFile::CloseFile()
{
    if (m_fd >= 0)
        _close(m_fd);
    m_fd = -1;
}

// --- TempFileBase -----------------------------------------------------------

TempFileBase::~TempFileBase()
{
    // Derived classes have closed their file by now; what is left of an
    // uncommitted temporary file is removed.
    if (!m_temp.empty() && !DeleteFile(m_temp.c_str()))
        LogSysError("can't remove temporary file '%s'", m_temp.c_str());
}

bool TempFileBase::Open(const std::string& target)
{
    char name[MAX_PATH + 1] = {};
    if (GetTempFileName(TempFolder(target).c_str(), "wx_", 0, name) == 0)
        return false;
    m_target = target;
    m_temp = name;
    if (!CreateTemp(m_temp)) {
        Discard();
        return false;
    }
    return true;
}

bool TempFileBase::Commit()
{
    if (m_temp.empty())
        return false;
    if (!FlushAndClose())
        return false;
    // The rename replaces the target in one step: a reader or a crash sees
    // the old file or the new one, never a missing or partial file.
    if (!MoveFileEx(m_temp.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    m_temp.clear();
    return true;
}

bool TempFileBase::Discard()
{
    if (m_temp.empty())
        return true;
    CloseTemp();
    bool removed = DeleteFile(m_temp.c_str()) != FALSE;
    if (!removed)
        LogSysError("can't remove temporary file '%s'", m_temp.c_str());
    m_temp.clear();
    return removed;
}

// --- PlainTempFile ----------------------------------------------------------

PlainTempFile::~PlainTempFile()
{
    CloseTemp();
}

bool PlainTempFile::CreateTemp(const std::string& path)
{
    m_fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    return m_fd >= 0;
}

bool PlainTempFile::Write(std::string_view text)
{
    while (!text.empty()) {
        int written = _write(m_fd, text.data(), static_cast<unsigned int>(text.size()));
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool PlainTempFile::FlushAndClose()
{
    bool committed = _commit(m_fd) == 0;
    bool closed = _close(m_fd) == 0;
    m_fd = -1;
    return committed && closed;
}

void PlainTempFile::CloseTemp()
{
    if (m_fd >= 0)
        _close(m_fd);
    m_fd = -1;
}

} // namespace ufs::ini
