#include "StarterOptions.h"

#include <win/environment.h>

#include <strings.h>

namespace {

bool SameText(const std::string& arg, const char* text)
{
    return ::strcasecmp(arg.c_str(), text) == 0;
}

bool StartsWithText(const std::string& arg, const char* prefix)
{
    const std::string head = arg.substr(0, std::string(prefix).size());
    return SameText(head, prefix);
}

} // namespace

StarterOptions StarterOptions::Parse(const std::vector<std::string>& args)
{
    StarterOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (SameText(arg, "/S") || SameText(arg, "--silent")) {
            options.silent = true;
        } else if (StartsWithText(arg, "/DESKTOP=") && (arg.substr(9) == "0" || arg.substr(9) == "1")) {
            options.desktop = arg.substr(9) == "1";
        } else if (StartsWithText(arg, "/D=") && arg.size() > 3) {
            // The path may hold blanks: the arguments after it belong to it.
            std::string path = arg.substr(3);
            for (++i; i < args.size(); ++i)
                path += " " + args[i];
            options.folder = path;
        } else {
            options.ignored.push_back(arg);
        }
    }
    return options;
}

void StarterOptions::HandOver() const
{
    SetEnvironmentVariable("LUMO_SETUP_SILENT", silent ? "1" : nullptr);
    SetEnvironmentVariable("LUMO_SETUP_DESKTOP", desktop ? (*desktop ? "1" : "0") : nullptr);
    SetEnvironmentVariable("LUMO_SETUP_FOLDER", folder ? folder->c_str() : nullptr);
}
