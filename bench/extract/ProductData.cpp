/*
 * Builds the benchmark's input in two steps: TextCorpus gathers source text into one string, and
 * MakeProduct cuts the text files from it and fills the others with random numbers. The corpus
 * passed on must not be empty, since its size is used as a divisor.
 */
#include "ProductData.h"

#include <bench_support/BenchProcess.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace bench {

std::string TextCorpus(const fs::path& source_dir)
{
    constexpr size_t kCorpusBytes = 512u << 10;
    std::vector<fs::path> files;
    for (const char* part : {"docs", "src"}) {
        std::error_code ec;
        // With the error code, a missing folder just ends this part's walk instead of throwing.
        for (fs::recursive_directory_iterator it(source_dir / part, ec), end; !ec && it != end; it.increment(ec)) {
            const auto ext = it->path().extension();
            if (it->is_regular_file() && (ext == ".md" || ext == ".cpp" || ext == ".h"))
                files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting makes the same sources give the same corpus.
    std::sort(files.begin(), files.end());
    std::string corpus;
    for (const auto& file : files) {
        if (corpus.size() >= kCorpusBytes)
            break;
        std::ifstream in(file, std::ios::binary);
        corpus.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (corpus.size() < kCorpusBytes / 2)
        Fail("too little text in " + source_dir.string() + " for the text files");
    corpus.resize(std::min(corpus.size(), kCorpusBytes));
    return corpus;
}

size_t MakeProduct(const ProductShape& shape, const std::string& corpus, const fs::path& folder)
{
    // The fixed seed repeats the same sizes and random bytes on every run with the same shape.
    std::mt19937_64 rng(20240613);
    fs::create_directories(folder);
    const size_t average = shape.total_bytes / size_t(shape.entries);
    size_t written = 0, largest = 0;
    std::string data;
    for (int i = 0; i < shape.entries; ++i) {
        // With the default shape the average is 335544, so sizes run from 83886 to 671087. The
        // last file takes the remainder, and the clamp below leaves later files empty once the
        // total is used up.
        size_t size = i + 1 == shape.entries ? shape.total_bytes - written
                                             : average / 4 + size_t(rng() % (average * 7 / 4));
        size = std::min(size, shape.total_bytes - written);
        data.resize(size);
        if (i % 2 == 0) {
            // Only the first piece starts at the random offset; later ones start at 0. For 100000
            // bytes from offset 500000 of a 524288-byte corpus, 24288 are copied, then 75712 from
            // the beginning.
            for (size_t at = 0, from = size_t(rng() % corpus.size()); at < size;) {
                const size_t part = std::min(size - at, corpus.size() - from);
                std::memcpy(data.data() + at, corpus.data() + from, part);
                at += part;
                from = 0;
            }
        } else {
            // The last step copies only what remains: 13 bytes take 8, then 5.
            for (size_t k = 0; k < size; k += 8) {
                const uint64_t v = rng();
                std::memcpy(data.data() + k, &v, std::min<size_t>(8, size - k));
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "file%03d.%s", i, i % 2 == 0 ? "txt" : "bin");
        std::ofstream(folder / name, std::ios::binary).write(data.data(), std::streamsize(size));
        written += size;
        largest = std::max(largest, size);
    }
    return largest;
}

} // namespace bench
