// Helpers of the INI tests: files in a scratch folder addressed by Windows
// paths, and the diagnostics a piece of code writes to standard error.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumo::test {

class IniFolder {
public:
    explicit IniFolder(const char* hint = "ini");

    // The Windows path of the folder, and of a file in it.
    const std::string& Dir() const { return windows_; }
    std::string Path(const std::string& name) const;
    // The host path of a file in the folder.
    std::string HostPath(const std::string& name) const { return host_ + "/" + name; }
    void Put(const std::string& name, const std::string& bytes) const;
    std::string Get(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // The names of the folder's files, sorted.
    std::string Listing() const;

private:
    std::string host_;
    std::string windows_;
};

// Runs code and returns what it wrote to standard error.
std::string StderrOf(const std::function<void()>& code);

// Runs code that must throw Exception and returns the report lines written
// meanwhile, each cut to "<KIND> text" (source file and line dropped).
std::vector<std::string> ReportsOfThrow(const std::function<void()>& code);

} // namespace lumo::test
