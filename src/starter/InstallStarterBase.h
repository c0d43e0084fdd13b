// The starter's application object: checks the package appended to the
// starter's own file, extracts the setup archive into a temporary folder,
// runs the setup program from there, waits for it and removes the folder.
#pragma once

#include <it/ITEndBlock.h>

#include <string>

class InstallStarterBase {
public:
    // The free space a location needs, in MiB.
    static constexpr int kRequiredMB = 1;

    // The whole procedure; raises Exception on the failures it reports.
    void Run();

    // Chooses the first candidate location (the module folder, the system's
    // temporary folder, then "c:\" to "f:\") with at least required_mb MiB
    // free and a successful write probe. Sets location on success.
    bool FindTempLocation(int required_mb, std::string& location);

private:
    void ReadModuleInformation();
    ITEndBlock CheckPackage();
    std::string CreateTemporaryFolder(const std::string& location);
    bool Acceptable(const std::string& candidate, int required_mb);

    std::string module_path_;
    std::string module_folder_;
};
