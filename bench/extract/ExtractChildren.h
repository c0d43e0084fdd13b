// The benchmark's own child processes, one per contender it runs in a
// fresh process of this program.
#pragma once

namespace bench {

// ITArchive::Open of the archive that ends at end_position of the package,
// and ExtractAll into folder (a Windows path ending with "\"). 0 on success.
int ExtractChild(const char* package, const char* end_position, const char* folder);

// As ExtractChild after a warm-up extraction of the archive that ends at
// warm_end_position into the same folder, printing "<resident KiB before>
// <peak KiB>" so that the extraction's own memory shows.
int MemoryChild(const char* package, const char* warm_end_position, const char* end_position, const char* folder);

// The floor of any extraction: the ZIP file mapped into memory, then every
// entry inflated in one call (libdeflate) into one reused buffer and its
// CRC-32 checked. Nothing is written unless folder is given (a host path):
// then each file is written there with one write, each folder made, as the
// least an extraction that writes its files must do. 0 when every entry
// checks.
int FloorChild(const char* zip_file, const char* folder = nullptr);

} // namespace bench
