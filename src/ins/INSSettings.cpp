/*
 * Reads two texts from setup.ini in the current folder over the defaults; a missing file, a
 * missing key or an empty text leaves the default, and a text read before an exception stays.
 */
#include <ins/INSSettings.h>

#include <base/Exception.h>
#include <ufs/UFSIni.h>
#include <win/files.h>

INSSettings INSSettings::Read()
{
    INSSettings settings;
    if (::GetFileAttributes("setup.ini") == INVALID_FILE_ATTRIBUTES)
        return settings;
    try {
        UFSIni ini;
        ini.Load("setup.ini");
        std::string value;
        if (ini.ReadString("SUPPORT", "Address", value, false) && !value.empty())
            settings.support_address = value;
        if (ini.ReadString("SUPPORT", "WebPage", value, false) && !value.empty())
            settings.web_page = value;
    } catch (const Exception&) {
        // An unreadable description keeps the defaults; the failure is in
        // the log.
    }
    return settings;
}
