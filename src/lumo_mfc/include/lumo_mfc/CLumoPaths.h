// CLumoPaths: the process-wide folders the skin engine reads its files
// from. The setup program sets the module folder and the data folder name
// at start-up; until then the module folder is the folder of the running
// executable and the data folder name is "Data\". Tools and tests that load
// a skin from any folder set the data folder directly.
#pragma once

#include <string>

class CLumoPaths {
public:
    // Both values end with a backslash; an empty value is kept empty.
    static void SetModuleFolder(const char* folder);
    static void SetDataFolderName(const char* name);
    // Replaces module folder + data folder name by one folder (a Windows or
    // host path; a trailing separator is added when missing).
    static void SetDataFolder(const char* folder);

    static std::string GetModuleFolder();
    // The folder skin files are read from: module folder + data folder name,
    // or the folder given to SetDataFolder.
    static std::string GetDataFolder();
    // GetDataFolder() + file name.
    static std::string DataFile(const char* name);

    // The folder of the skins' variables files ("<skin>_vars.ini"): the
    // data folder unless set. Tools that only look at a skin set a scratch
    // folder so that they write nothing into the skin's own folder.
    static void SetVariablesFolder(const char* folder);
    static std::string VariablesFile(const char* name);
};
