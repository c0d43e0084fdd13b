// The setup program's exit codes. 0 is an installation that succeeded (or an
// interactive run the user ended); each failure of an unattended run has a
// code of its own in 20-39, which the starter passes on unchanged. An
// interactive run ends with 0 unless its start-up fails.
#pragma once

enum INSExitCode : int {
    INS_EXIT_INSTALLED = 0,
    INS_EXIT_STARTUP_FAILED = 20,       // libraries, skin or setup.ini
    INS_EXIT_ALREADY_RUNNING = 21,      // another setup program holds the mutex
    INS_EXIT_PACKAGE_CORRUPTED = 22,    // starter file, trailer, product archive or its digest
    INS_EXIT_INSTALL_PATH_LOCKED = 23,  // the installation folder cannot be written
    INS_EXIT_SYSTEM_FOLDER_LOCKED = 24, // the system folder cannot be written
    INS_EXIT_NO_SPACE = 25,             // too little free space
    INS_EXIT_NAME_REFUSED = 26,         // the product name cannot name a folder
    INS_EXIT_EXTRACTION_FAILED = 27,    // an entry of the product did not arrive whole
    INS_EXIT_REGISTRY_FAILED = 28,      // the uninstall entry or the description copy
    INS_EXIT_SHORTCUT_FAILED = 29,      // the desktop or Start-menu shortcuts
    INS_EXIT_FOLDER_REFUSED = 30,       // LUMO_SETUP_FOLDER is not a folder of the product's own
    INS_EXIT_UNDO_INCOMPLETE = 31,      // an interrupted installation could not be undone
};
