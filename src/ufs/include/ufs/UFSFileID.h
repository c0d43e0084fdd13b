// The id of a file variant: an index into the table
//   0 "UFS N1"  plain, no header
//   1 "UFS B1"  header, bytes combined with a key byte
//   2 "UFS B2"  header, bytes with their halves swapped
// and its header, the 6 id characters followed by CR LF.
#pragma once

class UFSFileB;

class UFSFileID {
public:
    static constexpr int kVariants = 3;
    static constexpr int kIdLength = 6;

    explicit UFSFileID(int index = 0) : index_(index) {}

    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    // save: writes the header of a coded variant at the file's current
    // position (nothing for the plain one). Load: reads the first 7 bytes of
    // a file of at least 7 bytes and matches the first 6; a shorter file is
    // plain. Raises "UFSFileID::Serialize failed".
    void Serialize(bool save, UFSFileB& file);

private:
    // A text that does not begin with "U" or "u" is the plain variant;
    // otherwise the first id equal to it without regard to case sets the
    // index, and an unknown one keeps the index as it was.
    void Match(const char* text);

    int index_ = 0;
};
