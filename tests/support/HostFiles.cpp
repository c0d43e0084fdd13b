/*
 * Reads host files and runs shell commands for tests, handing back the bytes as strings.
 * RunCommand sends the two output streams to files in a scratch folder, reads them with ReadAll
 * and then removes the folder, while LnkInfo takes its tool's merged output from a pipe.
 */
#include <test_support/HostFiles.h>

#include <test_support/TestRoot.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace lumo::test {

std::string ReadAll(const std::filesystem::path& path)
{
    // Through the stream buffer in one go: a character at a time is slow
    // for the programs that some tests read back.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // When the file did not open, nothing is inserted and the result is an empty string, not an
    // error.
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<std::string> LnkInfo(const std::filesystem::path& file)
{
    if (std::system("command -v lnkinfo >/dev/null 2>&1") != 0)
        return std::nullopt;
    FILE* pipe = popen(("lnkinfo '" + file.string() + "' 2>&1").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer;
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

CommandResult RunCommand(const std::string& command)
{
    std::filesystem::path folder = MakeScratchFolder("command");
    std::filesystem::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    int status = std::system((command + " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string())).c_str());
    CommandResult result;
    // system() gives a wait status, from which the exit code has to be extracted.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    std::filesystem::remove_all(folder);
    return result;
}

std::string ShellQuote(const std::string& word)
{
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace lumo::test
