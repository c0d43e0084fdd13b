// The registry hive reader: the input is a hive file's text. A hive that
// parses is written out and parsed again, and must come back the same.
#include "FuzzSupport.h"

#include "Hive.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::registry::Hive;
    std::string error;
    auto hive = Hive::Parse(lumo::fuzz::Bytes(data, size), &error);
    if (!hive)
        return 0;
    const std::string text = hive->Serialize();
    auto again = Hive::Parse(text, &error);
    if (!again || again->Serialize() != text) {
        std::fprintf(stderr, "hive does not survive its own text: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
