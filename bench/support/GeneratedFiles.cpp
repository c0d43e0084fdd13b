/*
 * Fills a folder with files that alternate between word text and random bytes. Sizes and contents
 * come from one generator with a fixed seed, so an added or reordered draw changes everything
 * after it.
 */
#include <bench_support/GeneratedFiles.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace bench {

std::size_t WriteMixedFiles(const std::filesystem::path& folder, std::size_t total_bytes, int entries)
{
    static const char* words[] = {"aurora", "screen", "saver",  "light", "north", "sky",   "green", "wave",
                                  "night",  "colour", "shimmer", "pole", "frame", "pixel", "glow",  "field"};
    std::mt19937_64 rng(20240613);
    std::filesystem::create_directories(folder);
    const std::size_t average = total_bytes / std::size_t(entries);
    std::size_t written = 0;
    std::size_t largest = 0;
    for (int i = 0; i < entries; ++i) {
        // The last file takes what is left, so the total is exact.
        std::size_t size = i + 1 == entries ? total_bytes - written
                                            : average / 4 + std::size_t(rng() % (average * 7 / 4));
        // Early files can use up the total: for 1000 bytes in 4 files a draw gives 62 to 498.
        // Cutting to what is left keeps the unsigned subtraction from wrapping, and later files
        // may be empty.
        size = std::min(size, total_bytes - written);
        std::string data;
        data.reserve(size);
        if (i % 2 == 0) {
            while (data.size() < size) {
                data += words[rng() % 16];
                data += (rng() % 12 == 0) ? '\n' : ' ';
            }
            // The last word can overshoot the size, so the text is cut to it.
            data.resize(size);
        } else {
            data.resize(size);
            for (std::size_t k = 0; k < size; k += 8) {
                std::uint64_t v = rng();
                // The last step copies only the bytes that remain: a size of 13 takes 8, then 5.
                std::memcpy(data.data() + k, &v, std::min<std::size_t>(8, size - k));
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "file%03d.%s", i, i % 2 == 0 ? "txt" : "bin");
        std::ofstream(folder / name, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        written += size;
        largest = std::max(largest, size);
    }
    return largest;
}

} // namespace bench
