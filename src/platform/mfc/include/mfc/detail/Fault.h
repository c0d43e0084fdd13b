// Faults of the MFC classes: an element index outside a string, array or
// list. MFC checks these only in its debug build and the release build
// would touch foreign memory; here the program stops with a message that
// names the call, so the fault is found where it happens.
#pragma once

namespace platform::mfc {

[[noreturn]] void IndexFault(const char* operation, long long index, long long size);

} // namespace platform::mfc
