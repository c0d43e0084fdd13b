// The benchmark's product: files of text that compresses as real text and
// code do, and files that do not compress at all, as a product's media do.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace bench {

// A few hundred kilobytes of the project's own sources and documentation,
// read from source_dir; failing that, an exit with a message.
std::string TextCorpus(const std::filesystem::path& source_dir);

struct ProductShape {
    size_t total_bytes = 64u << 20;
    int entries = 200;
};

// Writes the product's files into folder: text and incompressible files
// taking turns, sizes from a quarter of the average to twice it, the total
// exact. Each text file is the corpus cycled from its own starting point.
// Returns the size of the largest file.
size_t MakeProduct(const ProductShape& shape, const std::string& corpus, const std::filesystem::path& folder);

} // namespace bench
