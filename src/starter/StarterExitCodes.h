// The starter's own exit codes, one for each way its steps can fail. When
// its steps succeed, the starter ends with the setup program's exit code
// instead: 0, or one of the setup program's results (20-39).
#pragma once

enum StarterExitCode : int {
    kExitBaseLibraryFailed = 10,   // the base library did not start
    kExitPackageUnreadable = 11,   // the starter's own file cannot be opened or read
    kExitNoPackage = 12,           // the file carries no package trailer
    kExitPackageMisfit = 13,       // the trailer's offsets and sizes do not fit the file
    kExitNoTempLocation = 14,      // no location has room and can be written
    kExitNoTempFolder = 15,        // no temporary folder can be made there
    kExitSetupNotExtracted = 16,   // the setup archive cannot be opened or extracted
    kExitSetupNotStarted = 17,     // setup.exe cannot be started
    kExitSetupMutexMissing = 18,   // the setup program ran on without making its mutex
    kExitSetupResultUnknown = 19,  // the setup program did not end after its mutex, or another failure
};
