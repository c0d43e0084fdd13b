/*
 * Checks a rendered image against a stored PNG, pixel by pixel, within a tolerance. Matches either
 * rewrites the reference and succeeds, or counts the pixels whose ChannelDistance exceeds the
 * allowed steps while building a diff image in the same pass. Files go to the failure folder only
 * when the comparison fails.
 */
#include <test_support/ReferenceImages.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace lumo::test {
namespace {

// The largest difference of the red, green and blue channels.
int ChannelDistance(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    // Shifts 0, 8 and 16 leave the top byte out. For 0x102030 and 0x0C2038 the distances are 8, 0
    // and 4, so the result is 8.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        most = std::max(most, d < 0 ? -d : d);
    }
    return most;
}

// Only the exact value "1" turns updating on; unset or anything else means comparing.
bool UpdatingReferences()
{
    const char* update = std::getenv("LUMO_UPDATE_REFERENCES");
    return update != nullptr && std::string(update) == "1";
}

} // namespace

ReferenceImages::ReferenceImages(std::filesystem::path references, std::filesystem::path failures)
    : references_(std::move(references)), failures_(std::move(failures))
{
}

::testing::AssertionResult ReferenceImages::Matches(const std::string& name, const platform::Image& actual,
                                                    const ImageTolerance& tolerance) const
{
    const std::string reference = (references_ / (name + ".png")).string();
    if (UpdatingReferences()) {
        if (!platform::WritePng(reference, actual))
            return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess();
    }

    platform::Image expected;
    const bool have = platform::ReadPng(reference, expected);
    const bool same_size = have && expected.width == actual.width && expected.height == actual.height;
    size_t compared = 0;
    size_t differing = 0;
    platform::Image diff = actual;
    // Equal sizes are what let one index serve both images below.
    if (same_size) {
        for (size_t i = 0; i < actual.pixels.size(); ++i) {
            // Pixels beyond the end of the mask are compared, which is how an empty mask selects
            // the whole image.
            if (i < tolerance.mask.size() && !tolerance.mask[i]) {
                diff.pixels[i] = 0;
                continue;
            }
            ++compared;
            const bool within = ChannelDistance(expected.pixels[i], actual.pixels[i]) <= tolerance.steps;
            differing += within ? 0 : 1;
            // The shift quarters each channel, and the mask clears bits that slid in from the
            // channel above: 0x010000 becomes 0x004000, then 0.
            diff.pixels[i] = within ? (actual.pixels[i] >> 2) & 0x3F3F3F : 0xFF0000;
        }
        // A share of 0.25 with 8 compared pixels allows 2 to differ. Multiplying avoids a division
        // by zero when the mask excludes everything, which counts as a match.
        if (static_cast<double>(differing) <= tolerance.share * static_cast<double>(compared))
            return ::testing::AssertionSuccess();
    }

    std::filesystem::create_directories(failures_);
    const std::string base = (failures_ / name).string();
    platform::WritePng(base + ".actual.png", actual);
    // Without equal sizes the diff is still just a copy of the actual image.
    if (same_size)
        platform::WritePng(base + ".diff.png", diff);
    auto failure = ::testing::AssertionFailure() << name << ": ";
    if (!have)
        failure << "no reference image " << reference;
    else if (!same_size)
        failure << "size " << actual.width << "x" << actual.height << " against the reference's " << expected.width
                << "x" << expected.height;
    else
        failure << differing << " of " << compared << " pixels differ by more than " << tolerance.steps
                << " steps from " << reference;
    return failure << "; actual image in " << base << ".actual.png";
}

} // namespace lumo::test
