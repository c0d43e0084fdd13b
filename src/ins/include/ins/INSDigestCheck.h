// The check of the product archive against the package's digest file,
// "package_digest.ini" in the setup program's own folder (the starter
// extracted it there with the rest of the setup archive). It runs before
// anything is removed or written, so a damaged package changes nothing.
#pragma once

#include <win/types.h>

#include <string>

// The digest file in the folder of the running program.
std::string INSDigestFilePath();

// Logs "The package carries no digest" when there is no digest file (a
// package made before digests installs as before). Otherwise hashes the
// product archive's bytes of the package file (`size` bytes from
// `offset`) and raises when the file cannot be read, is not a well-formed
// digest file, or names another digest.
void INSCheckProductDigest(const std::string& digest_file, const std::string& package, ULONGLONG offset,
                           ULONGLONG size);
