// Reading host files and the reports of host tools, for tests that check
// what the programs wrote.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lumo::test {

// The whole content of a host file, byte for byte; empty when it cannot be
// read.
std::string ReadAll(const std::filesystem::path& path);

// The report of Debian's lnkinfo on a shell link file (standard output and
// error), or nothing when the tool is not installed.
std::optional<std::string> LnkInfo(const std::filesystem::path& file);

} // namespace lumo::test
