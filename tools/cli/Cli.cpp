/*
 * Checks a tool's first argument and its paths, and turns problems into messages and exit
 * statuses. The path functions return a reason, empty when the path is fit, and the Need methods
 * hand a reason to Fail, which prints it and gives the status. Callers must test whether an
 * optional holds a value, not whether the value is nonzero: --help yields kOk, which is 0 and
 * still means stop.
 */
#include <cli/Cli.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace cli {

namespace {

// Why stat fails for path, or empty with st filled.
std::string Stat(const std::string& path, struct stat& st)
{
    if (path.empty())
        return std::strerror(ENOENT);
    if (::stat(path.c_str(), &st) != 0)
        return std::strerror(errno);
    return {};
}

// Writes by length, since a string_view need not end in a null character.
void Print(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

} // namespace

const char* Version() { return LUMO_VERSION; }

std::string NotAFile(const std::string& path)
{
    struct stat st {};
    std::string why = Stat(path, st);
    // st is looked at only when Stat gave no reason, because a failed stat does not fill it.
    if (why.empty() && S_ISDIR(st.st_mode))
        why = "is a folder, not a file";
    return why;
}

std::string NotAFolder(const std::string& path)
{
    struct stat st {};
    std::string why = Stat(path, st);
    if (why.empty() && !S_ISDIR(st.st_mode))
        why = "is not a folder";
    return why;
}

std::string NotAnOutputFile(const std::string& path)
{
    struct stat st {};
    // An existing file is accepted, so the tool may be given one to overwrite.
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? "is a folder, not a file" : "";
    if (path.empty())
        return std::strerror(ENOENT);
    // Missing: the folder it goes into must be there.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "out.txt" has no parent part and lands in the current folder, so nothing
    // is left to check; "dir/out.txt" goes on to check "dir".
    if (parent.empty())
        return {};
    std::string why = Stat(parent.string(), st);
    if (why.empty() && !S_ISDIR(st.st_mode))
        why = std::strerror(ENOTDIR);
    return why;
}

std::optional<int> Tool::Start(int argc, char** argv, std::initializer_list<std::string_view> options) const
{
    // A call without arguments is no error here; the tool itself decides what that means.
    if (argc < 2)
        return std::nullopt;
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h") {
        Print(stdout, usage_);
        return kOk;
    }
    if (first == "--version") {
        std::printf("%s %s\n", name_, Version());
        return kOk;
    }
    if (first.starts_with('-')) {
        // A listed option is not acted on, only let through for the tool to handle.
        for (std::string_view option : options)
            if (first == option)
                return std::nullopt;
        return UnknownOption(first);
    }
    return std::nullopt;
}

int Tool::Usage(std::string_view problem) const
{
    std::fprintf(stderr, "%s: %.*s\n", name_, static_cast<int>(problem.size()), problem.data());
    std::string_view usage = usage_;
    const size_t end = usage.find("\n\n");
    // end + 1 keeps the newline of the last usage line and drops the empty line. For "usage: t
    // FILE\n\nMore" end is 13 and 14 characters are printed; with no empty line the whole text is.
    Print(stderr, usage.substr(0, end == std::string_view::npos ? usage.size() : end + 1));
    return kUsage;
}

int Tool::UnknownOption(std::string_view option) const
{
    return Usage("unknown option '" + std::string(option) + "'");
}

int Tool::Fail(std::string_view file, std::string_view reason) const
{
    std::fprintf(stderr, "%s: %.*s: %.*s\n", name_, static_cast<int>(file.size()), file.data(),
                 static_cast<int>(reason.size()), reason.data());
    return kFailure;
}

int Tool::Fail(std::string_view reason) const
{
    std::fprintf(stderr, "%s: %.*s\n", name_, static_cast<int>(reason.size()), reason.data());
    return kFailure;
}

std::optional<int> Tool::NeedFile(const std::string& path) const
{
    if (std::string why = NotAFile(path); !why.empty())
        return Fail(path, why);
    return std::nullopt;
}

std::optional<int> Tool::NeedFolder(const std::string& path) const
{
    if (std::string why = NotAFolder(path); !why.empty())
        return Fail(path, why);
    return std::nullopt;
}

std::optional<int> Tool::NeedOutputFile(const std::string& path) const
{
    if (std::string why = NotAnOutputFile(path); !why.empty())
        return Fail(path, why);
    return std::nullopt;
}

} // namespace cli
