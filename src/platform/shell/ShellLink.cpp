// The shell link object: it keeps a target path and a description, and its
// IPersistFile::Save writes them as a shell link file (ShellLinkFile.cpp).
#include "ShellLink.h"

#include "CodePage.h"
#include "ShellLinkFile.h"

#include <platform/drives.h>
#include <platform/host_files.h>
#include <platform/paths.h>
#include <platform/report.h>
#include <win/disk.h>
#include <win/error.h>
#include <win/files.h>
#include <win/objbase.h>
#include <win/shobjidl.h>

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {
namespace {

constexpr HRESULT HResultOfWin32(DWORD error)
{
    return error == 0 ? S_OK : static_cast<HRESULT>((error & 0xFFFF) | 0x80070000u);
}

HRESULT HResultOfErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return E_ACCESSDENIED;
    case ENOENT:
    case ENOTDIR: return HResultOfWin32(ERROR_PATH_NOT_FOUND);
    case ENOSPC: return HResultOfWin32(ERROR_DISK_FULL);
    case EISDIR: return HResultOfWin32(ERROR_ACCESS_DENIED);
    default: return E_FAIL;
    }
}

ULONGLONG FileTimeOf(const timespec& t)
{
    // 100-nanosecond steps since 1601-01-01.
    constexpr ULONGLONG kEpochDifference = 11644473600ULL;
    if (t.tv_sec < 0)
        return 0;
    return (static_cast<ULONGLONG>(t.tv_sec) + kEpochDifference) * 10000000ULL +
           static_cast<ULONGLONG>(t.tv_nsec) / 100;
}

// Fills in what the header records of the target, as the shell does when a
// link is saved: attributes, size and times of the file when it exists, and
// the type of its drive.
void DescribeTarget(LinkTarget& target)
{
    auto full = platform::FullWindowsPath(target.path);
    if (full && full->size() >= 3) {
        std::string root = full->substr(0, 3);
        UINT type = GetDriveType(root.c_str());
        if (type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR)
            target.drive_type = type;
    }
    auto host = platform::HostPathOf(target.path);
    struct stat info;
    if (!host || ::stat(host->c_str(), &info) != 0)
        return;
    target.attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!(info.st_mode & S_IWUSR))
        target.attributes |= FILE_ATTRIBUTE_READONLY;
    target.size = S_ISDIR(info.st_mode) ? 0 : static_cast<DWORD>(info.st_size);
    target.write_time = FileTimeOf(info.st_mtim);
    target.access_time = FileTimeOf(info.st_atim);
    target.creation_time = target.write_time;
}

// Replaces the file with the bytes in one step, so a reader never sees half
// a link. The temporary name is this process's own and unique within it.
HRESULT WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    static unsigned counter = 0;
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int error = platform::ReplaceHostFile(path, bytes, temp);
    return error ? HResultOfErrno(error) : S_OK;
}

// The slots that no program calls: each says on standard error what was
// asked, so that a caller relying on one is noticed, and answers E_NOTIMPL.
HRESULT NotImplemented(const char* slot)
{
    platform::Report("shell", "%s is not implemented", slot);
    return E_NOTIMPL;
}

class ShellLinkObject final : public IShellLinkA, public IPersistFile {
public:
    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IShellLinkA)) {
            *ppvObject = static_cast<IShellLinkA*>(this);
        } else if (IsEqualIID(riid, IID_IPersistFile) || IsEqualIID(riid, IID_IPersist)) {
            *ppvObject = static_cast<IPersistFile*>(this);
        } else {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IShellLinkA
    HRESULT STDMETHODCALLTYPE SetPath(LPCSTR pszFile) override
    {
        if (!pszFile)
            return E_INVALIDARG;
        path_ = pszFile;
        dirty_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDescription(LPCSTR pszName) override
    {
        if (!pszName)
            return E_INVALIDARG;
        // The file stores the description's length in 16 bits.
        if (Utf8ToUtf16(pszName).size() > 0xFFFF)
            return E_INVALIDARG;
        description_ = pszName;
        dirty_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPath(LPSTR, int, WIN32_FIND_DATA*, DWORD) override
    {
        return NotImplemented("IShellLinkA::GetPath");
    }
    HRESULT STDMETHODCALLTYPE GetIDList(ITEMIDLIST**) override { return NotImplemented("IShellLinkA::GetIDList"); }
    HRESULT STDMETHODCALLTYPE SetIDList(const ITEMIDLIST*) override { return NotImplemented("IShellLinkA::SetIDList"); }
    HRESULT STDMETHODCALLTYPE GetDescription(LPSTR, int) override
    {
        return NotImplemented("IShellLinkA::GetDescription");
    }
    HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR, int) override
    {
        return NotImplemented("IShellLinkA::GetWorkingDirectory");
    }
    HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR) override
    {
        return NotImplemented("IShellLinkA::SetWorkingDirectory");
    }
    HRESULT STDMETHODCALLTYPE GetArguments(LPSTR, int) override { return NotImplemented("IShellLinkA::GetArguments"); }
    HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR) override { return NotImplemented("IShellLinkA::SetArguments"); }
    HRESULT STDMETHODCALLTYPE GetHotkey(WORD*) override { return NotImplemented("IShellLinkA::GetHotkey"); }
    HRESULT STDMETHODCALLTYPE SetHotkey(WORD) override { return NotImplemented("IShellLinkA::SetHotkey"); }
    HRESULT STDMETHODCALLTYPE GetShowCmd(int*) override { return NotImplemented("IShellLinkA::GetShowCmd"); }
    HRESULT STDMETHODCALLTYPE SetShowCmd(int) override { return NotImplemented("IShellLinkA::SetShowCmd"); }
    HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR, int, int*) override
    {
        return NotImplemented("IShellLinkA::GetIconLocation");
    }
    HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR, int) override
    {
        return NotImplemented("IShellLinkA::SetIconLocation");
    }
    HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR, DWORD) override
    {
        return NotImplemented("IShellLinkA::SetRelativePath");
    }
    HRESULT STDMETHODCALLTYPE Resolve(HWND, DWORD) override { return NotImplemented("IShellLinkA::Resolve"); }

    // IPersist
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClassID) override
    {
        if (!pClassID)
            return E_POINTER;
        *pClassID = CLSID_ShellLink;
        return S_OK;
    }

    // IPersistFile
    HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR, DWORD) override { return NotImplemented("IPersistFile::Load"); }
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR pszFileName, BOOL fRemember) override
    {
        std::string file;
        if (pszFileName)
            file = Utf16ToUtf8(pszFileName);
        else if (!current_file_.empty())
            file = current_file_;
        else
            return E_INVALIDARG;

        auto full = platform::FullWindowsPath(file);
        auto host = platform::HostPathOf(file);
        if (!full || !host)
            return HResultOfWin32(ERROR_PATH_NOT_FOUND);
        auto drive = platform::FindDrive((*full)[0]);
        if (drive && drive->ReadOnly())
            return E_ACCESSDENIED;

        LinkTarget target;
        target.path = path_;
        target.description = description_;
        DescribeTarget(target);
        HRESULT hr = WriteFileAtomically(*host, EncodeShellLink(target));
        if (FAILED(hr))
            return hr;
        if (pszFileName && fRemember)
            current_file_ = file;
        dirty_ = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPWSTR*) override { return NotImplemented("IPersistFile::GetCurFile"); }

private:
    ~ShellLinkObject() = default;

    std::atomic<ULONG> references_{1};
    std::string path_;
    std::string description_;
    std::string current_file_;
    bool dirty_ = false;
};

} // namespace

IUnknown* CreateShellLink()
{
    return static_cast<IShellLinkA*>(new ShellLinkObject());
}

} // namespace platform::shell
