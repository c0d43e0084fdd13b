// The setup description: what setup.ini says about the product that the
// package installs. Three records each read and write one group of the file
// through an INI store; ITRegSetup holds them and writes the registry entry
// and the description copy of an installation.
#pragma once

#include <string>

class UFSIni;

// Group "PROGRAM": the product's brand, name and version, which name the
// installation folder, the Start-menu folder, the shortcuts and the
// uninstall entry, and two texts that are kept but not shown.
struct ITProgInfo {
    std::string brand;
    std::string name;
    std::string version;
    std::string copyright;
    std::string originator;

    // Selects "PROGRAM" and transfers "Brand", "Name", "Version",
    // "Copyright", "Originator" in the store's direction.
    void Serialize(UFSIni& store);
};

// Group "INSTALL": the free space the installation needs (MiB) and the file
// of the product archive that is the screen saver.
struct ITInstallInfo {
    int size = 0;
    std::string exe;

    void Serialize(UFSIni& store);
};

// Group "UNINSTALL": the uninstaller's file inside the product archive.
struct ITUninstallInfo {
    std::string exe;

    void Serialize(UFSIni& store);
};

class ITRegSetup {
public:
    // The key below HKEY_LOCAL_MACHINE that holds one key per installed
    // product, named with its title.
    static constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

    ITProgInfo prog;
    ITInstallInfo install;
    ITUninstallInfo uninstall;

    // Brand, name and version joined by blanks.
    std::string ProductTitle() const;

    // The product's uninstall key: kUninstallKey and the product title.
    std::string UninstallKey() const;

    // The installation folder: the drive root of the Windows folder (its
    // first three characters), "Program Files\", the product name and "\".
    std::string InstallFolder(const std::string& windows_folder) const;

    // The install-time registry and ini step for an installation folder that
    // ends with "\": the uninstall entry under the local machine and the
    // "UFS B2" copy of the "PROGRAM" and "INSTALL" groups as the folder's
    // "setup.ini". A registry value that cannot be written is logged and
    // the step goes on (the result is false then); a copy that cannot be
    // written raises.
    bool IS(const char* install_folder);

    // The two halves of IS. The entry's "DisplayName" and "UninstallString"
    // (the uninstaller in install_folder, quoted); false when a value could
    // not be written (each failure is logged).
    bool WriteUninstallEntry(const char* install_folder);
    // The description copy as folder + "setup.ini"; raises the store's
    // failure when it cannot be written.
    void WriteDescriptionCopy(const char* folder);
};

