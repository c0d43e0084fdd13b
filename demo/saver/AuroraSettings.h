// The screen saver's two settings, kept for the user in the registry under
// HKEY_CURRENT_USER\Software\Lumen Works\Aurora as the string values
// "Speed" and "Colours", each the name of a choice.
#pragma once

#include <array>

enum class AuroraSpeed { Slow = 0, Normal = 1, Fast = 2 };
enum class AuroraColours { Polar = 0, Emerald = 1, Crimson = 2 };

struct AuroraSettings {
    AuroraSpeed speed = AuroraSpeed::Normal;
    AuroraColours colours = AuroraColours::Polar;

    // Reads the settings; a missing value, or one that names no choice,
    // keeps its default.
    static AuroraSettings Load();
    // Writes both values; false when the registry refuses them.
    bool Save() const;

    // How many seconds of animation pass in one second.
    double TimeScale() const;
};

// The choices' names, in the order of their values: in the settings box and
// in the registry.
constexpr std::array<const char*, 3> kSpeedNames{"Slow", "Normal", "Fast"};
constexpr std::array<const char*, 3> kColourNames{"Polar", "Emerald", "Crimson"};
