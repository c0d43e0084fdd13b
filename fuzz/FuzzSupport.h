// What every fuzz target shares: a private machine root and temporary
// folder made once per process, a scratch folder emptied for each input,
// and the split of one input into several files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumo::fuzz {

// Makes the process's machine root and temporary folder (once) and points
// the platform layer at them, with the headless display.
void SetUpProcess();

// A scratch folder of the machine, empty again at each call.
std::filesystem::path FreshScratch();

// The Windows path of a host path inside the machine root.
std::string Windows(const std::filesystem::path& host);

// One input as the files of a folder: the bytes up to the first line
// "#file NAME" go to default_name, each such line starts the file NAME
// (a plain name; others are skipped).
std::vector<std::pair<std::string, std::string>> SplitFiles(std::string_view input, const std::string& default_name);

// Writes the files into the folder.
void WriteFiles(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& files);

inline std::string_view Bytes(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace lumo::fuzz
