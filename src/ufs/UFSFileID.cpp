#include <ufs/UFSFileID.h>

#include <cstring>

#include <base/Exception.h>
#include <ufs/UFSFileB.h>

namespace {

const char* const kIds[UFSFileID::kVariants] = {"UFS N1", "UFS B1", "UFS B2"};

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (Upper(*a) != Upper(*b))
            return false;
    return *a == *b;
}

} // namespace

void UFSFileID::Serialize(bool save, UFSFileB& file)
{
    try {
        if (save) {
            // An index outside the table writes no header, like the plain
            // variant, which is what Open then detects.
            if (index_ <= 0 || index_ >= kVariants)
                return;
            char header[kIdLength + 2];
            std::memcpy(header, kIds[index_], kIdLength);
            header[kIdLength] = '\r';
            header[kIdLength + 1] = '\n';
            file.Write(header, sizeof header);
            return;
        }
        if (file.Length() < kIdLength + 1) {
            index_ = 0;
            return;
        }
        // Zeroed first: a read that delivers less (a write-only file) leaves
        // no stale bytes to match.
        char text[kIdLength + 2] = {};
        file.Read(text, kIdLength + 1, false);
        text[kIdLength] = '\0';
        Match(text);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "UFSFileID::Serialize failed")
}

void UFSFileID::Match(const char* text)
{
    // The first letter is tested without regard to case as well, so that a
    // header written in lower case ("ufs b2") is still recognised.
    if (text == nullptr || Upper(text[0]) != 'U') {
        index_ = 0;
        return;
    }
    for (int i = 0; i < kVariants; ++i) {
        if (SameIgnoringCase(text, kIds[i])) {
            index_ = i;
            return;
        }
    }
}
