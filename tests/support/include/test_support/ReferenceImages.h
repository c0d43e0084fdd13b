// Comparing a rendered image with a reference PNG kept beside the tests.
//
// With LUMO_UPDATE_REFERENCES=1 the comparison writes the reference instead
// (the suites' update-references.sh scripts run them that way). A mismatch
// writes <name>.actual.png and, when the sizes agree, <name>.diff.png into
// the suite's failure folder: in the diff, differing pixels are red, pixels
// within the tolerance a dark copy of the actual ones, pixels not compared
// black.
#pragma once

#include <platform/gdi_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumo::test {

// How far an image may be from its reference. A pixel differs when one of
// its channels is more than `steps` away; the images match when at most
// `share` of the compared pixels differ. `mask` (one flag per pixel, rows
// top-down; empty: every pixel) picks the pixels that are compared. The
// default asks for every pixel to be exactly equal.
struct ImageTolerance {
    int steps = 0;
    double share = 0.0;
    std::vector<bool> mask;
};

// The reference images of one suite: the folder that holds <name>.png and
// the folder a failed comparison writes to (made when needed).
class ReferenceImages {
public:
    ReferenceImages(std::filesystem::path references, std::filesystem::path failures);

    ::testing::AssertionResult Matches(const std::string& name, const platform::Image& actual,
                                       const ImageTolerance& tolerance = {}) const;

private:
    std::filesystem::path references_;
    std::filesystem::path failures_;
};

} // namespace lumo::test
