// A failure text formatted printf-style into a fixed buffer of 2048 bytes,
// the size every report text is limited to. Longer texts are cut.
#pragma once

#include <cstddef>

class ReportText {
public:
    static constexpr std::size_t kCapacity = 2048;

    explicit ReportText(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const char* c_str() const { return text_; }

private:
    char text_[kCapacity];
};
