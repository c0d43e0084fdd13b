#include <ins/INSInstallFolder.h>

const char* INSProductNameProblem(const std::string& name)
{
    if (name.empty())
        return "it is empty";
    if (name == "." || name == "..")
        return "it names a folder above the product's own";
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
