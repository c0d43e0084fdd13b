// Generated folders of files for the benchmarks that pack and extract.
#pragma once

#include <cstddef>
#include <filesystem>

namespace bench {

// Writes `entries` files of `total_bytes` in all into the folder (made if
// missing): sizes from a quarter of the average to twice it, text that
// deflates about as well as prose and incompressible bytes taking turns,
// named file000.txt, file001.bin, ... Always the same files for the same
// arguments. Returns the size of the largest file.
std::size_t WriteMixedFiles(const std::filesystem::path& folder, std::size_t total_bytes, int entries);

} // namespace bench
