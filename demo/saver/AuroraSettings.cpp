#include "AuroraSettings.h"

#include <win/registry.h>

namespace {

constexpr const char* kSettingsKey = "Software\\Lumen Works\\Aurora";

// Closes an open key when it goes out of scope.
class Key {
public:
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key()
    {
        if (key_)
            RegCloseKey(key_);
    }
    PHKEY out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The value as a choice 0..2, or `fallback` when it is missing or out of range.
int ReadChoice(HKEY key, const char* name, int fallback)
{
    DWORD value = 0, size = sizeof value, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value || value > 2)
        return fallback;
    return static_cast<int>(value);
}

bool WriteChoice(HKEY key, const char* name, int choice)
{
    DWORD value = static_cast<DWORD>(choice);
    return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
}

} // namespace

AuroraSettings AuroraSettings::Load()
{
    AuroraSettings settings;
    Key key;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS)
        return settings;
    settings.speed = static_cast<AuroraSpeed>(ReadChoice(key.get(), "Speed", static_cast<int>(settings.speed)));
    settings.colours =
        static_cast<AuroraColours>(ReadChoice(key.get(), "Colours", static_cast<int>(settings.colours)));
    return settings;
}

bool AuroraSettings::Save() const
{
    Key key;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                       key.out(), nullptr) != ERROR_SUCCESS)
        return false;
    bool speed_saved = WriteChoice(key.get(), "Speed", static_cast<int>(speed));
    bool colours_saved = WriteChoice(key.get(), "Colours", static_cast<int>(colours));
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
