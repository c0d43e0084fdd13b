/*
 * Answers queries about the running program's own module: its file name, its handle and its
 * command line. One module is known here, and its handle is the address of a private byte; other
 * handles and names fail with ERROR_MOD_NOT_FOUND. The module's Windows path is worked out on
 * first use and kept for the life of the process.
 */
#include <win/error.h>
#include <win/module.h>
#include <win/process.h>

#include <platform/command_line.h>
#include <platform/paths.h>

#include "PathTranslation.h"
#include "StartupState.h"

#include <cstring>
#include <string>

namespace {

char module_anchor;

HMODULE OwnModule()
{
    return reinterpret_cast<HMODULE>(&module_anchor);
}

const std::string& ModuleWindowsPath()
{
    static const std::string path = platform::WindowsPathOf(platform::detail::ModuleHostPath());
    return path;
}

} // namespace

DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    // A null handle stands for the program itself.
    if (hModule && hModule != OwnModule()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    const std::string& path = ModuleWindowsPath();
    if (!lpFilename || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs room too: a path of 10 characters needs nSize 11. With nSize 10, 9
    // characters are copied and 10 is returned.
    if (path.size() >= nSize) {
        // Windows truncates, terminates and reports the buffer size.
        std::memcpy(lpFilename, path.data(), nSize - 1);
        lpFilename[nSize - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandle(LPCSTR lpModuleName)
{
    if (!lpModuleName)
        return OwnModule();
    // The program's own file name, with or without its folder and extension.
    const std::string& path = ModuleWindowsPath();
    std::string name = path.substr(path.find_last_of('\\') + 1);
    std::string asked = lpModuleName;
    if (auto cut = asked.find_last_of("\\/"); cut != std::string::npos)
        asked = asked.substr(cut + 1);
    // For "notepad.exe" the stem is "notepad"; a name without a dot is its own stem.
    std::string stem = name.substr(0, name.find_last_of('.'));
    if (platform::detail::SameNameIgnoringCase(asked, name) || platform::detail::SameNameIgnoringCase(asked, stem))
        return OwnModule();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

LPSTR GetCommandLine()
{
    return const_cast<LPSTR>(platform::detail::OwnCommandLine().c_str());
}
