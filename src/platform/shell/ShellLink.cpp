// The shell link object: it keeps a target path and a description (and the
// working folder and arguments of a link it loaded); its IPersistFile::Save
// writes them as a shell link file and Load reads one (ShellLinkFile.cpp).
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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {
namespace {

// Sets the failure bit and the Win32 facility 7 above the 16-bit code: ERROR_PATH_NOT_FOUND (3)
// becomes 0x80070003. Zero has to stay S_OK, or success would turn into a failure code.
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

// Seconds are shifted from the 1970 epoch to the 1601 one and then scaled: 1.5 seconds after 1970
// began is 116444736000000000 + 15000000. Times before 1970 give 0.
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
    // The first three characters are the drive's root, such as "C:\" of "C:\Games\a.exe". When the
    // type cannot be told, the target keeps the value it came with.
    if (full && full->size() >= 3) {
        std::string root = full->substr(0, 3);
        UINT type = GetDriveType(root.c_str());
        if (type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR)
            target.drive_type = type;
    }
    auto host = platform::HostPathOf(target.path);
    struct stat info;
    // A missing target is no error: the link is still saved, with these fields left as LinkTarget
    // set them.
    if (!host || ::stat(host->c_str(), &info) != 0)
        return;
    target.attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // The owner's write bit alone decides: a file of mode 0444 gets ARCHIVE and READONLY together.
    if (!(info.st_mode & S_IWUSR))
        target.attributes |= FILE_ATTRIBUTE_READONLY;
    // The field has 32 bits, so a file of 4 GiB or more keeps only the low part of its size.
    target.size = S_ISDIR(info.st_mode) ? 0 : static_cast<DWORD>(info.st_size);
    target.write_time = FileTimeOf(info.st_mtim);
    target.access_time = FileTimeOf(info.st_atim);
    // stat gives no creation time, so the write time is used for it.
    target.creation_time = target.write_time;
}

// Replaces the file with the bytes in one step, so a reader never sees half
// a link. The temporary name is this process's own and unique within it.
HRESULT WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    static unsigned counter = 0;
    // The temporary file lies beside the target, because a rename works only within one file
    // system. For a.lnk and process 1234 the first name is a.lnk.tmp-1234-0.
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

// Reads a whole host file that is a link: the error of Load when it is
// missing, a folder or unreadable.
HRESULT ReadLinkFile(const std::filesystem::path& path, std::string& bytes)
{
    std::error_code ignored;
    auto status = std::filesystem::status(path, ignored);
    if (!std::filesystem::exists(status))
        return HResultOfWin32(ERROR_FILE_NOT_FOUND);
    if (std::filesystem::is_directory(status))
        return E_ACCESSDENIED;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return E_ACCESSDENIED;
    // An empty file inserts nothing and sets the stream's fail bit; it is
    // then no link, which the decoder tells.
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return S_OK;
}

// Copies text into a caller's buffer of cch characters, cut to fit and
// always terminated.
HRESULT CopyOut(const std::string& text, LPSTR buffer, int cch)
{
    if (!buffer || cch <= 0)
        return E_INVALIDARG;
    size_t n = std::min(text.size(), static_cast<size_t>(cch - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return S_OK;
}

// What a folder listing would tell of the target, from the link's header.
void FillFindData(const LinkTarget& target, WIN32_FIND_DATA* data)
{
    *data = WIN32_FIND_DATA{};
    data->dwFileAttributes = target.attributes;
    auto file_time = [](ULONGLONG t) {
        return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
    };
    data->ftCreationTime = file_time(target.creation_time);
    data->ftLastAccessTime = file_time(target.access_time);
    data->ftLastWriteTime = file_time(target.write_time);
    data->nFileSizeLow = target.size;
    size_t separator = target.path.find_last_of("\\/");
    std::string name = separator == std::string::npos ? target.path : target.path.substr(separator + 1);
    CopyOut(name, data->cFileName, MAX_PATH);
}

class ShellLinkObject final : public IShellLinkA, public IPersistFile {
public:
    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        // The two interfaces sit at different addresses within the object, so each needs its own
        // cast. IUnknown is always answered with the IShellLinkA one, since COM compares that
        // pointer to tell whether two interfaces belong to one object.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IShellLinkA)) {
            *ppvObject = static_cast<IShellLinkA*>(this);
        } else if (IsEqualIID(riid, IID_IPersistFile) || IsEqualIID(riid, IID_IPersist)) {
            *ppvObject = static_cast<IPersistFile*>(this);
        } else {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out carries its own reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first, because no member may be read after the object has deleted
        // itself.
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
        link_.path = pszFile;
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
        link_.description = pszName;
        dirty_ = true;
        return S_OK;
    }
    // The path as stored; S_FALSE (and "") for a link without one. The
    // flags choose between forms of the path that this platform does not
    // have (short names, UNC priority, unexpanded variables).
    HRESULT STDMETHODCALLTYPE GetPath(LPSTR pszFile, int cch, WIN32_FIND_DATA* pfd, DWORD) override
    {
        HRESULT hr = CopyOut(link_.path, pszFile, cch);
        if (FAILED(hr))
            return hr;
        if (pfd)
            FillFindData(link_, pfd);
        return link_.path.empty() ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDList(ITEMIDLIST**) override { return NotImplemented("IShellLinkA::GetIDList"); }
    HRESULT STDMETHODCALLTYPE SetIDList(const ITEMIDLIST*) override { return NotImplemented("IShellLinkA::SetIDList"); }
    HRESULT STDMETHODCALLTYPE GetDescription(LPSTR, int) override { return NotImplemented("IShellLinkA::GetDescription"); }
    HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR pszDir, int cch) override
    {
        return CopyOut(link_.working_directory, pszDir, cch);
    }
    HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR) override { return NotImplemented("IShellLinkA::SetWorkingDirectory"); }
    HRESULT STDMETHODCALLTYPE GetArguments(LPSTR pszArgs, int cch) override
    {
        return CopyOut(link_.arguments, pszArgs, cch);
    }
    HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR) override { return NotImplemented("IShellLinkA::SetArguments"); }
    HRESULT STDMETHODCALLTYPE GetHotkey(WORD*) override { return NotImplemented("IShellLinkA::GetHotkey"); }
    HRESULT STDMETHODCALLTYPE SetHotkey(WORD) override { return NotImplemented("IShellLinkA::SetHotkey"); }
    HRESULT STDMETHODCALLTYPE GetShowCmd(int*) override { return NotImplemented("IShellLinkA::GetShowCmd"); }
    HRESULT STDMETHODCALLTYPE SetShowCmd(int) override { return NotImplemented("IShellLinkA::SetShowCmd"); }
    HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR, int, int*) override { return NotImplemented("IShellLinkA::GetIconLocation"); }
    HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR, int) override { return NotImplemented("IShellLinkA::SetIconLocation"); }
    HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR, DWORD) override { return NotImplemented("IShellLinkA::SetRelativePath"); }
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
    // Reads the link file (a Windows path); the mode is not used, as the
    // file is read whole at once. A missing file gives
    // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), a file that is not a shell
    // link E_FAIL; the object is then unchanged.
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR pszFileName, DWORD) override
    {
        if (!pszFileName)
            return E_INVALIDARG;
        std::string file = Utf16ToUtf8(pszFileName);
        auto host = platform::HostPathOf(file);
        if (!host)
            return HResultOfWin32(ERROR_PATH_NOT_FOUND);
        std::string bytes;
        if (HRESULT hr = ReadLinkFile(*host, bytes); FAILED(hr))
            return hr;
        auto link = DecodeShellLink(bytes);
        if (!link)
            return E_FAIL;
        link_ = std::move(*link);
        current_file_ = file;
        dirty_ = false;
        return S_OK;
    }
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
        target.path = link_.path;
        target.description = link_.description;
        target.working_directory = link_.working_directory;
        target.arguments = link_.arguments;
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
    // Private, so that outside code cannot delete the object or put it on the stack; it ends
    // through Release.
    ~ShellLinkObject() = default;

    std::atomic<ULONG> references_{1};
    LinkTarget link_;
    // UTF-8 like the other strings, and empty until a Save with fRemember succeeds.
    std::string current_file_;
    bool dirty_ = false;
};

} // namespace

// The caller owns one reference and must release it. The cast names IShellLinkA because the object
// contains IUnknown twice, once through each interface, and a direct conversion would be
// ambiguous.
IUnknown* CreateShellLink()
{
    return static_cast<IShellLinkA*>(new ShellLinkObject());
}

} // namespace platform::shell
