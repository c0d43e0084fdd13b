/*
 * Installs a package straight into its final folder: the end block read from the package locates
 * the product archive, and the system-folder copy and shortcuts build on the extracted files. A
 * failed step returns false at once, with earlier steps left in place.
 */
#include "PlainInstall.h"

#include <it/ITArchive.h>
#include <it/ITEndBlock.h>
#include <it/ITShellTool.h>
#include <ufs/Folders.h>
#include <ufs/UFSFile.h>
#include <win/files.h>
#include <win/folders.h>

bool PlainInstall(const std::string& package, ITRegSetup& setup)
{
    ITEndBlock block;
    {
        UFSFile file;
        file.Open(package.c_str(), UFS_READ, 0666);
        block.Read(file);
    }
    if (!block.IsValid())
        return false;
    char buffer[MAX_PATH] = {};
    ::GetWindowsDirectory(buffer, MAX_PATH);
    const std::string folder = setup.InstallFolder(buffer);
    ::GetSystemDirectory(buffer, MAX_PATH);
    // The API returns the path without a trailing backslash, and file names are appended directly
    // below.
    const std::string system = std::string(buffer) + "\\";
    if (FolderExists(folder.c_str()))
        RemoveFolderTree(folder.c_str());
    // Short-circuiting makes the order count: the folder is created only after both probes pass.
    if (!ProbeWritable(folder.c_str(), true) || !ProbeWritable(system.c_str(), false) ||
        !MakeFolder(folder.c_str()) || FreeSpaceMB(system.c_str()) < static_cast<unsigned>(setup.install.size))
        return false;
    // With a progress callback, as the installer window's and the
    // transaction's extraction have one.
    ITArchive archive;
    if (!archive.Open(package.c_str(), block.ProductEnd()) ||
        !archive.ExtractAll(folder.c_str(), [](int, void*) {}, nullptr))
        return false;
    archive.Close();
    const std::string saver = system + setup.install.exe;
    // FALSE lets the copy replace one left by an earlier installation, since only the installation
    // folder was removed.
    if (!::CopyFile((folder + setup.install.exe).c_str(), saver.c_str(), FALSE) || !setup.IS(folder.c_str()))
        return false;
    const std::string title = setup.ProductTitle();
    ITShellTool::CreateDesktopShortCut(saver.c_str(), title.c_str());
    // Filled by CreateFolderInPrograms, so that call must precede both links. Shortcut results are
    // not checked and cannot fail the install.
    std::string programs;
    ITShellTool::CreateFolderInPrograms(title.c_str(), programs);
    ITShellTool::CreateShortCutLinkFile(programs.c_str(), saver.c_str(), title.c_str());
    ITShellTool::CreateShortCutLinkFile(programs.c_str(), (folder + setup.uninstall.exe).c_str(), "Uninstall");
    return true;
}
