// The store's file seam on plain files, and the temporary-file protocol that
// every temp writer shares: a unique "wx_" file beside the target, flushed
// to disk and renamed over the target in one step.
#pragma once

#include <ufs/FileConfigTempFile.h>
#include <ufs/FileConfigTextFile.h>

#include <cstdint>
#include <string>

namespace ufs::ini {

// Whether a plain file (not a folder) of that Windows path exists.
bool PlainFileExists(const std::string& path);
// Whether the file can be opened for reading.
bool PlainFileCanBeRead(const std::string& path);
// A spelling of a path that two spellings of the same name share: absolute,
// cleaned of "." and "..", letters folded (the kernel matches names
// without regard to case).
std::string FileIdentity(const std::string& path);

// An INI file, the main one or an included one, is at most this large.
constexpr std::uintmax_t kMaxIncludeBytes = 16u << 20;

// Whether the file is larger than kMaxIncludeBytes.
bool PlainFileTooLarge(const std::string& path);

// Why the include name of a file in folder may not be read: it leaves the
// folder (an absolute name, a drive, a ".." step, a link that points out),
// names something that is not a regular file, or is larger than
// kMaxIncludeBytes. Empty when it may be read or does not exist (a missing
// file is reported by the read itself).
std::string IncludeRefusal(const std::string& folder, const std::string& name);

class PlainTextFile : public FileConfigTextFile {
public:
    ~PlainTextFile() override;

protected:
    bool CreateNew(const std::string& path) override;
    bool OpenRead(const std::string& path) override;
    long ReadChunk(char* buffer, long count) override;
    void CloseFile() override;

private:
    int fd_ = -1;
};

// A temp writer whose derived classes supply the file: how to create the
// temporary file for writing, write to it, and flush and close it.
class TempFileBase : public FileConfigTempFile {
public:
    ~TempFileBase() override;

    bool Open(const std::string& target) final;
    bool Commit() final;
    bool Discard() final;

protected:
    virtual bool CreateTemp(const std::string& path) = 0;
    // Commits the data to disk and closes the file; false when either fails.
    virtual bool FlushAndClose() = 0;
    virtual void CloseTemp() = 0;

private:
    std::string target_;
    std::string temp_;
};

class PlainTempFile : public TempFileBase {
public:
    ~PlainTempFile() override;

    bool Write(std::string_view text) override;

protected:
    bool CreateTemp(const std::string& path) override;
    bool FlushAndClose() override;
    void CloseTemp() override;

private:
    int fd_ = -1;
};

} // namespace ufs::ini
