/*
 * Collects text for test assertions: a file's raw bytes, or all that lnkinfo prints for a link
 * file.
 */
#include <test_support/HostFiles.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace lumo::test {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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
    // fread returns 0 once the tool's output ends, which stops the loop; appending by count keeps
    // zero bytes.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

} // namespace lumo::test
