// The installation folder of a product and the rule that keeps it the
// product's own: the product name from setup.ini becomes one folder below
// "Program Files\", so it must be a plain folder name.
#pragma once

#include <string>

// What makes the name unusable as the product's folder name ("empty", "a
// path separator", ...), or null when it is one.
const char* INSProductNameProblem(const std::string& name);
