// The shortcuts of an installation: shell link files on the user's desktop
// and in a folder of the Start menu's programs folder, both found in the
// current user's Shell Folders registry values.
#pragma once

#include <string>

// What a link file names.
struct ITShortCut {
    std::string target;
    std::string arguments;
    std::string working_folder;
};

class ITShellTool {
public:
    // A link to the target in the desktop folder.
    static void CreateDesktopShortCut(const char* target_path, const char* description);

    // folder_path becomes the "Programs" folder + folder_name + "\". Creates
    // that folder (one level); returns whether it was created here, false
    // when it existed already (it is used all the same).
    static bool CreateFolderInPrograms(const char* folder_name, std::string& folder_path);

    // Writes folder + the target's file name without its extension + ".lnk"
    // (folder ends with "\"), a link with the target path and description.
    static void CreateShortCutLinkFile(const char* folder, const char* target_path, const char* description);

    // Where the operations above put their files, for the uninstaller that
    // removes them again. The desktop folder: the "Desktop" value, ending
    // with "\" ("" when the value is missing).
    static std::string DesktopFolder();
    // The "Programs" value, "\", folder_name and "\".
    static std::string ProgramsFolderPath(const char* folder_name);
    // folder + the target's file name without its extension + ".lnk".
    static std::string LinkFilePath(const char* folder, const char* target_path);

    // Reads a link file through the shell link object; false when it cannot
    // be read or is no link.
    static bool ReadShortCutLinkFile(const char* link_file, ITShortCut& shortcut);
};
