/*
 * Decides whether a product name can name a folder, and whether a chosen folder is one that
 * carries that name. Both checks return nullptr for acceptance, otherwise a literal phrase for the
 * first rule broken, which the caller puts into its message and must not free.
 */
#include <ins/INSInstallFolder.h>

#include <algorithm>
#include <cctype>

const char* INSProductNameProblem(const std::string& name)
{
    if (name.empty())
        return "it is empty";
    if (name == "." || name == "..")
        return "it names a folder above the product's own";
    // Taken as unsigned, so that UTF-8 bytes from 0x80 up are not negative and mistaken for
    // control characters.
    for (unsigned char c : name) {
        if (c == '\\' || c == '/')
            return "it holds a path separator";
        if (c == ':')
            return "it holds a drive colon";
        if (c < 0x20 || c == 0x7F)
            return "it holds a control character";
    }
    if (name.back() == '.' || name.back() == ' ')
        return "it ends in a dot or a blank";
    return nullptr;
}

const char* INSChosenFolderProblem(const std::string& folder, const std::string& name)
{
    const bool drive = folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) &&
                       folder[1] == ':' && folder[2] == '\\';
    if (!drive)
        return "it does not begin with a drive";
    if (folder.back() != '\\')
        return "it does not end with a path separator";
    std::string last;
    // The backslash required at the end makes each find succeed. "C:\Apps\Saver\" gives "Apps" (3
    // to 7), then "Saver" (8 to 13), and stops at 14.
    for (size_t from = 3; from < folder.size();) {
        const size_t end = folder.find('\\', from);
        const std::string part = folder.substr(from, end - from);
        if (part.empty())
            return "it holds an empty part";
        if (part == "." || part == "..")
            return "it holds a \".\" or \"..\" part";
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7F)
                return "it holds a control character";
        last = part;
        from = end + 1;
    }
    // The sizes are compared first because std::equal reads as many bytes of the name as the last
    // part has.
    if (last.size() != name.size() ||
        !std::equal(last.begin(), last.end(), name.begin(), [](unsigned char a, unsigned char b) {
            return std::tolower(a) == std::tolower(b);
        }))
        return "its last part is not the product name";
    return nullptr;
}
