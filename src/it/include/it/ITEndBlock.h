// The package trailer: the last 16 bytes of a starter executable that carries
// a package. Four unsigned 32-bit little-endian fields locate the setup
// archive and the product archive that lie between the program image and the
// trailer.
#pragma once

#include <win/types.h>

class UFSFileB;

struct ITEndBlock {
    static constexpr DWORD kMagic = 0x40BC20AD;
    static constexpr int kSize = 16;

    DWORD magic = 0;
    DWORD setup_offset = 0;
    DWORD setup_size = 0;
    DWORD product_size = 0;

    // Reads the trailer from the end of an open file. A file shorter than
    // 16 bytes leaves every field 0, so the magic check rejects it.
    void Read(UFSFileB& file);

    bool IsValid() const { return magic == kMagic; }

    // End positions of the two archives inside the file (64-bit, so that
    // damaged fields cannot wrap around).
    ULONGLONG SetupEnd() const { return ULONGLONG(setup_offset) + setup_size; }
    ULONGLONG ProductEnd() const { return SetupEnd() + product_size; }
    // The file length a consistent package has.
    ULONGLONG PackageLength() const { return ProductEnd() + kSize; }

    // The trailer of a package made of a program image and two archives of
    // the given sizes.
    static ITEndBlock Describe(DWORD image_size, DWORD setup_size, DWORD product_size)
    {
        ITEndBlock block;
        block.magic = kMagic;
        block.setup_offset = image_size;
        block.setup_size = setup_size;
        block.product_size = product_size;
        return block;
    }

    // The 16-byte stored form, little-endian whatever the host order.
    void Encode(BYTE out[kSize]) const
    {
        const DWORD fields[4] = {magic, setup_offset, setup_size, product_size};
        for (int i = 0; i < 4; ++i)
            for (int b = 0; b < 4; ++b)
                out[i * 4 + b] = BYTE(fields[i] >> (8 * b));
    }

    static ITEndBlock Decode(const BYTE in[kSize])
    {
        DWORD fields[4] = {};
        for (int i = 0; i < 4; ++i)
            for (int b = 0; b < 4; ++b)
                fields[i] |= DWORD(in[i * 4 + b]) << (8 * b);
        ITEndBlock block;
        block.magic = fields[0];
        block.setup_offset = fields[1];
        block.setup_size = fields[2];
        block.product_size = fields[3];
        return block;
    }
};
