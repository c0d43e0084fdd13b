// The starter's application object: checks the package appended to the
// starter's own file, extracts the setup archive into a temporary folder,
// runs the setup program from there, waits for it and removes the folder.
#pragma once

#include "StarterExitCodes.h"
#include "StarterOptions.h"

#include <it/ITEndBlock.h>

#include <win/types.h>

#include <string>
#include <utility>
#include <vector>

class InstallStarterBase {
public:
    // The free space a location needs beyond what the setup archive's
    // entries declare, in MiB.
    static constexpr int kRequiredMB = 1;

    explicit InstallStarterBase(StarterOptions options = {}) : options_(std::move(options)) {}

    // The whole procedure; returns the setup program's exit code. Raises
    // Exception on the failures it reports; FailureCode then says which.
    int Run();
    // The exit code of the failure that ended Run.
    int FailureCode() const { return failure_code_; }

    // Chooses the first candidate location (the module folder, the system's
    // temporary folder, then "c:\" to "f:\") with at least required_mb MiB
    // free and a successful write probe. Sets location on success.
    bool FindTempLocation(ULONGLONG required_mb, std::string& location);

private:
    void ReadModuleInformation();
    ITEndBlock CheckPackage();
    std::vector<std::string> Candidates() const;
    void RemoveLeftoverFolders();
    bool Acceptable(const std::string& candidate, ULONGLONG required_mb);
    // Shows one of the starter's boxes; in silent mode its text goes to the
    // log and standard error instead.
    void ShowBox(const char* text);
    // Remembers the exit code of the failure about to be raised.
    void Failing(int code) { failure_code_ = code; }

    StarterOptions options_;
    std::string module_path_;
    std::string module_folder_;
    int failure_code_ = kExitSetupResultUnknown;
};
