/*
 * Converts the two settings between enumerators and registry strings through the name arrays,
 * where a name's index equals its enumerator's value. Each setting is read on its own over the
 * struct's defaults, so one bad entry leaves the other intact.
 */
#include "AuroraSettings.h"

#include <it/ITRegistry.h>

#include <string>

namespace {

constexpr const char* kSettingsKey = "Software\\Lumen Works\\Aurora";

// The choice a value names, or `fallback` when it is missing or names none.
template <typename Choice>
Choice ReadChoice(const char* value_name, const std::array<const char*, 3>& names, Choice fallback)
{
    std::string text;
    if (!GetRegString(HKEY_CURRENT_USER, kSettingsKey, value_name, text))
        return fallback;
    // The match is exact, case included: "Fast" gives index 2 and so AuroraSpeed::Fast, while
    // "fast" ends at the fallback.
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i])
            return static_cast<Choice>(i);
    return fallback;
}

} // namespace

AuroraSettings AuroraSettings::Load()
{
    AuroraSettings settings;
    settings.speed = ReadChoice("Speed", kSpeedNames, settings.speed);
    settings.colours = ReadChoice("Colours", kColourNames, settings.colours);
    return settings;
}

bool AuroraSettings::Save() const
{
    // Both writes run before their results are combined, so a refused speed does not stop the
    // colours from being written.
    bool speed_saved = SetRegString(HKEY_CURRENT_USER, kSettingsKey, "Speed", kSpeedNames[static_cast<int>(speed)]);
    bool colours_saved =
        SetRegString(HKEY_CURRENT_USER, kSettingsKey, "Colours", kColourNames[static_cast<int>(colours)]);
    return speed_saved && colours_saved;
}

double AuroraSettings::TimeScale() const
{
    switch (speed) {
    case AuroraSpeed::Slow: return 0.5;
    case AuroraSpeed::Fast: return 2.0;
    case AuroraSpeed::Normal: break;
    }
    return 1.0;
}
