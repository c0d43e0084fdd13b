// The command line of a tool: what every tool answers the same way.
//
//   --help, -h   the usage text on standard output, exit status 0
//   --version    "tool VERSION" on standard output, exit status 0
//   bad usage    "tool: problem" and the usage lines on standard error,
//                exit status 2 (an unknown option among them)
//   failure      "tool: FILE: reason" on standard error, exit status 1
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The project's version, from CMake's project(VERSION).
const char* Version();

inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;

class Tool {
public:
    // usage: the text --help prints; its lines up to the first empty one
    // are the usage lines that bad usage prints.
    Tool(const char* name, const char* usage) : name_(name), usage_(usage) {}

    const char* Name() const { return name_; }

    // Answers --help, -h and --version as the first argument, and refuses a
    // first argument that starts with '-' ("-" too) and is none of options. An exit
    // status when the tool is done, nothing when it goes on.
    std::optional<int> Start(int argc, char** argv, std::initializer_list<std::string_view> options = {}) const;

    // Bad usage: the problem and the usage lines; exit status 2.
    int Usage(std::string_view problem) const;
    int UnknownOption(std::string_view option) const;

    // A failure about a file: "tool: FILE: reason"; exit status 1.
    int Fail(std::string_view file, std::string_view reason) const;
    // A failure about no file in particular: "tool: reason"; exit status 1.
    int Fail(std::string_view reason) const;

    // The checks of what the tool is given; each reports its failure and
    // gives exit status 1, or nothing when the path is fit.
    // An existing file that is not a folder.
    std::optional<int> NeedFile(const std::string& path) const;
    // An existing folder.
    std::optional<int> NeedFolder(const std::string& path) const;
    // A file that can be made: not a folder, in a folder that exists.
    std::optional<int> NeedOutputFile(const std::string& path) const;

private:
    const char* name_;
    const char* usage_;
};

// Why a path is not an existing file, folder or place for a new file; empty
// when it is one.
std::string NotAFile(const std::string& path);
std::string NotAFolder(const std::string& path);
std::string NotAnOutputFile(const std::string& path);

} // namespace cli
