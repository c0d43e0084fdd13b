// What an archive entry's name and declaration must be for the extraction to
// take it: the rules that ITArchive::ExtractAll applies, shared with the
// package tools so that a package they accept is one the programs install.
// They need nothing of the platform, so the Linux tools link them alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace it {

// The longest entry name the extraction can hold: its path buffer holds 260
// characters with the terminator.
constexpr size_t kMaxEntryName = 259;

// The marker file that the starter keeps in its temporary folder; a setup
// archive entry of that name would overwrite it.
constexpr char kStarterMarkerName[] = "_starter.lock";

// Why a stored name (all its bytes, as the archive declares its length)
// cannot be extracted into a folder.
enum class NameFault { None, Empty, ZeroByte, Absolute, DriveLetter, ParentFolder, TooLong };
NameFault EntryNameFault(std::string_view stored_name);
// A text for the fault: "its name is empty", ...; null for None.
const char* Describe(NameFault fault);

// Why the stored bytes of a file entry cannot be taken as they are declared
// (encrypted, a method other than stored or deflate, stored data whose
// sizes differ); null when they can.
const char* DeclarationFailure(uint16_t flag, uint16_t method, uint64_t packed_size, uint64_t size);

// The name's path in a form that is the same for every spelling the
// extraction takes as the same file: either separator, empty and "."
// components, and the case of A-Z.
std::string SameFileKey(std::string_view name);

} // namespace it
