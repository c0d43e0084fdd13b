// The installation folder of a product and the rule that keeps it the
// product's own: the product name from setup.ini becomes one folder below
// "Program Files\", so it must be a plain folder name; a folder chosen for
// an unattended run must end in that name, so that replacing an earlier
// installation there never removes a folder that holds anything else.
#pragma once

#include <string>

// What makes the name unusable as the product's folder name ("empty", "a
// path separator", ...), or null when it is one.
const char* INSProductNameProblem(const std::string& name);

// What makes a chosen folder (a full Windows path with "\" separators,
// ending with "\") other than a folder of the product's own, or null when
// it is one: it must begin with a drive ("C:\"), hold no empty, "." or ".."
// part and no control character, and its last part must be the product
// name (in any case).
const char* INSChosenFolderProblem(const std::string& folder, const std::string& name);
