// The INI store of the setup description: reads setup.ini into an
// ITRegSetup and writes the installed copy.
#pragma once

#include <it/ITRegSetup.h>
#include <ufs/UFSIni.h>

class ITRegSetupInstall : public UFSIni {
public:
    // Reads "setup.ini" of the current folder: "PROGRAM", "UNINSTALL", then
    // "INSTALL". Every key is required; a missing file, group or key raises.
    static void RI(ITRegSetup& setup);
};
