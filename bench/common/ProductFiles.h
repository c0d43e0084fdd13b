// The generated product folder of the benchmarks that extract: text that
// deflates about as well as prose and bytes that do not deflate, in turn,
// in entries of a quarter to twice the average size, `total_bytes` in all.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// Writes `entries` files "file000.txt", "file001.bin", ... into the folder;
// the largest file's size goes to `largest`.
inline void MakeProductFiles(const std::filesystem::path& folder, size_t total_bytes, int entries, size_t& largest)
{
    static const char* words[] = {"aurora", "screen", "saver",  "light", "north", "sky",   "green", "wave",
                                  "night",  "colour", "shimmer", "pole", "frame", "pixel", "glow",  "field"};
    std::mt19937_64 rng(20240613);
    std::filesystem::create_directories(folder);
    const size_t average = total_bytes / size_t(entries);
    size_t written = 0;
    largest = 0;
    for (int i = 0; i < entries; ++i) {
        // The last entry takes what is left, so the total is exact.
        size_t size = i + 1 == entries ? total_bytes - written : average / 4 + size_t(rng() % (average * 7 / 4));
        size = std::min(size, total_bytes - written);
        std::string data;
        data.reserve(size);
        if (i % 2 == 0) {
            while (data.size() < size) {
                data += words[rng() % 16];
                data += (rng() % 12 == 0) ? '\n' : ' ';
            }
            data.resize(size);
        } else {
            data.resize(size);
            for (size_t k = 0; k < size; k += 8) {
                uint64_t v = rng();
                std::memcpy(data.data() + k, &v, std::min<size_t>(8, size - k));
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "file%03d.%s", i, i % 2 == 0 ? "txt" : "bin");
        std::ofstream(folder / name, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        written += size;
        largest = std::max(largest, size);
    }
}
