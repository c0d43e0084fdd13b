// Small ZIP archives and packages built in memory for the package tests.
#pragma once

#include <it/ITEndBlock.h>

#include <minizip/zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumo::test {

// One entry for BuildZip. A name ending in "/" stands for a folder and is written with method 0
// whatever the flag says.
struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false; // method 0 instead of deflate
};

using Bytes = std::string;

// A complete ZIP archive whose offsets count from its own first byte.
inline Bytes BuildZip(const std::vector<ZipEntry>& entries)
{
    // A file in memory with a write position of its own, since the archive writer may seek back to
    // fill in sizes and checksums it learns only after the data.
    struct Sink {
        Bytes data;
        size_t pos = 0;
    } sink;
    zlib_filefunc64_def funcs{};
    // Opening returns the opaque pointer, set to the sink below, as the stream. The other
    // callbacks therefore get the sink as their second argument.
    funcs.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf { return opaque; };
    // A newly created archive has nothing to read back, so this reports zero bytes.
    funcs.zread_file = [](voidpf, voidpf, void*, uLong) -> uLong { return 0; };
    funcs.zwrite_file = [](voidpf, voidpf s, const void* buf, uLong size) -> uLong {
        auto* sink = static_cast<Sink*>(s);
        // Grows the data only when the write passes its end. With 100 bytes held, 12 bytes written
        // at position 14 end at 26 and replace what is there, leaving the rest alone.
        if (sink->pos + size > sink->data.size())
            sink->data.resize(sink->pos + size);
        std::memcpy(sink->data.data() + sink->pos, buf, size);
        sink->pos += size;
        return size;
    };
    funcs.ztell64_file = [](voidpf, voidpf s) -> ZPOS64_T { return static_cast<Sink*>(s)->pos; };
    funcs.zseek64_file = [](voidpf, voidpf s, ZPOS64_T offset, int origin) -> long {
        auto* sink = static_cast<Sink*>(s);
        sink->pos = size_t((origin == ZLIB_FILEFUNC_SEEK_CUR   ? sink->pos
                            : origin == ZLIB_FILEFUNC_SEEK_END ? sink->data.size()
                                                               : 0) +
                           offset);
        return 0;
    };
    funcs.zclose_file = [](voidpf, voidpf) -> int { return 0; };
    funcs.zerror_file = [](voidpf, voidpf) -> int { return 0; };
    funcs.opaque = &sink;
    // The name is a mere label, because the open callback ignores it. APPEND_STATUS_CREATE starts
    // an empty archive.
    zipFile zip = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &funcs);
    if (!zip)
        throw std::runtime_error("zipOpen2_64");
    for (const ZipEntry& e : entries) {
        // Zeroed entry information carries no current time, so equal entries give equal archives.
        zip_fileinfo info{};
        int method = e.stored || e.name.ends_with("/") ? 0 : Z_DEFLATED;
        // The steps run from left to right and stop at the first failure. Empty data skips the
        // write, but the entry is still opened and closed.
        if (zipOpenNewFileInZip64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                  Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
            (!e.data.empty() && zipWriteInFileInZip(zip, e.data.data(), unsigned(e.data.size())) != ZIP_OK) ||
            zipCloseFileInZip(zip) != ZIP_OK)
            throw std::runtime_error("zip entry " + e.name);
    }
    // Closing writes the central directory, so the sink holds a complete archive only from here
    // on.
    if (zipClose(zip, nullptr) != ZIP_OK)
        throw std::runtime_error("zipClose");
    return sink.data;
}

// Flips one byte of a stored entry's data (found by its content), so its CRC
// no longer matches while its sizes stay right.
inline void DamageStoredData(Bytes& zip, const std::string& data)
{
    // Takes the first match in the whole archive. The data must be non-empty, stored without
    // compression, and must not occur earlier, for instance in an entry name.
    size_t at = zip.find(data);
    if (at == Bytes::npos)
        throw std::runtime_error("data not found");
    // Flipping a bit always changes the byte and never the length. For 5 bytes of data it is the
    // one at index 2.
    zip[at + data.size() / 2] ^= 0x20;
}

// A starter image, the two archives and the trailer.
inline Bytes BuildPackage(const Bytes& image, const Bytes& setup_zip, const Bytes& product_zip)
{
    // The trailer is computed from the three lengths, which must fit in 32 bits, and has to
    // describe the parts in the order in which they are joined below.
    ITEndBlock block = ITEndBlock::Describe(DWORD(image.size()), DWORD(setup_zip.size()), DWORD(product_zip.size()));
    BYTE trailer[ITEndBlock::kSize];
    block.Encode(trailer);
    // The trailer goes last because it is read from the end of the file. Its length is passed
    // explicitly, as it contains zero bytes.
    return image + setup_zip + product_zip + Bytes(reinterpret_cast<const char*>(trailer), sizeof trailer);
}

// Replaces a file that exists already. Binary mode keeps the bytes as given, without newline
// translation.
inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

inline Bytes ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty result and no exception, unlike WriteFile.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace lumo::test
