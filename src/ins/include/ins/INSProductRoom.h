// The room the product needs where it is installed: what the product
// archive's entries declare, against the free space of the installation
// folder's volume, checked before anything is extracted.
#pragma once

#include <win/types.h>

#include <string>

// The MiB that declared_bytes take, rounded up.
ULONGLONG INSRoundedUpMB(ULONGLONG declared_bytes);

// Whether the volume that holds the folder has at least that much free.
bool INSProductFits(const std::string& folder, ULONGLONG declared_bytes);
