#include <lumo_mfc/CLumoPaths.h>

#include <win/module.h>

namespace {

struct Paths {
    bool module_set = false;
    std::string module_folder;
    std::string data_name = "Data\\";
    bool data_override = false;
    std::string data_folder;
    std::string variables_folder;
};

Paths& State()
{
    static Paths paths;
    return paths;
}

std::string WithSeparator(const char* text)
{
    std::string value = text ? text : "";
    if (!value.empty() && value.back() != '\\' && value.back() != '/')
        value += '\\';
    return value;
}

} // namespace

void CLumoPaths::SetModuleFolder(const char* folder)
{
    State().module_set = true;
    State().module_folder = WithSeparator(folder);
}

void CLumoPaths::SetDataFolderName(const char* name)
{
    State().data_name = WithSeparator(name);
    State().data_override = false;
}

void CLumoPaths::SetDataFolder(const char* folder)
{
    State().data_override = true;
    State().data_folder = WithSeparator(folder);
}

std::string CLumoPaths::GetModuleFolder()
{
    if (!State().module_set) {
        char path[MAX_PATH] = {};
        DWORD length = ::GetModuleFileName(nullptr, path, MAX_PATH);
        std::string full(path, length);
        size_t cut = full.find_last_of("\\/");
        State().module_folder = cut == std::string::npos ? std::string() : full.substr(0, cut + 1);
        State().module_set = true;
    }
    return State().module_folder;
}

std::string CLumoPaths::GetDataFolder()
{
    if (State().data_override)
        return State().data_folder;
    return GetModuleFolder() + State().data_name;
}

std::string CLumoPaths::DataFile(const char* name)
{
    return GetDataFolder() + (name ? name : "");
}

void CLumoPaths::SetVariablesFolder(const char* folder)
{
    State().variables_folder = WithSeparator(folder);
}

std::string CLumoPaths::VariablesFile(const char* name)
{
    const std::string& folder = State().variables_folder;
    return (folder.empty() ? GetDataFolder() : folder) + (name ? name : "");
}
