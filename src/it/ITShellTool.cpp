#include <it/ITShellTool.h>

#include <it/ITRegistry.h>

#include <base/Exception.h>
#include <win/kernel.h>
#include <win/shell.h>

namespace {

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Releases a COM interface when it goes out of scope, also when an
// exception passes.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (p_)
            p_->Release();
    }
    void** out() { return reinterpret_cast<void**>(&p_); }
    Interface* operator->() const { return p_; }

private:
    Interface* p_ = nullptr;
};

void EndWithBackslash(std::string& folder)
{
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
}

// The target's file name without its extension: what follows the last path
// separator ("\" or "/"), up to its last "." ("" when it has none, or only a
// leading one).
std::string LinkName(const std::string& target)
{
    size_t separator = target.find_last_of("\\/");
    std::string file = separator == std::string::npos ? target : target.substr(separator + 1);
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? std::string() : file.substr(0, dot);
}

} // namespace

std::string ITShellTool::DesktopFolder()
{
    std::string desktop;
    GetRegString(HKEY_CURRENT_USER, kShellFolders, "Desktop", desktop);
    if (!desktop.empty())
        EndWithBackslash(desktop);
    return desktop;
}

std::string ITShellTool::ProgramsFolderPath(const char* folder_name)
{
    std::string programs;
    GetRegString(HKEY_CURRENT_USER, kShellFolders, "Programs", programs);
    EndWithBackslash(programs);
    return programs + (folder_name ? folder_name : "") + "\\";
}

std::string ITShellTool::LinkFilePath(const char* folder, const char* target_path)
{
    return std::string(folder ? folder : "") + LinkName(target_path ? target_path : "") + ".lnk";
}

bool ITShellTool::ReadShortCutLinkFile(const char* link_file, ITShortCut& shortcut)
{
    if (FAILED(CoInitialize(nullptr)))
        return false;
    ComPtr<IShellLinkA> link;
    ComPtr<IPersistFile> file;
    WCHAR wide_path[MAX_PATH];
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.out())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.out())) ||
        MultiByteToWideChar(CP_ACP, 0, link_file ? link_file : "", -1, wide_path, MAX_PATH) == 0 ||
        FAILED(file->Load(wide_path, STGM_READ)))
        return false;
    char text[MAX_PATH];
    if (FAILED(link->GetPath(text, MAX_PATH, nullptr, 0)))
        return false;
    shortcut.target = text;
    if (FAILED(link->GetArguments(text, MAX_PATH)))
        return false;
    shortcut.arguments = text;
    if (FAILED(link->GetWorkingDirectory(text, MAX_PATH)))
        return false;
    shortcut.working_folder = text;
    return true;
}

void ITShellTool::CreateDesktopShortCut(const char* target_path, const char* description)
{
    try {
        CreateShortCutLinkFile(DesktopFolder().c_str(), target_path, description);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITShellTool::CreateDesktopShortCut")
}

bool ITShellTool::CreateFolderInPrograms(const char* folder_name, std::string& folder_path)
{
    try {
        folder_path = ProgramsFolderPath(folder_name);
        return CreateDirectory(folder_path.c_str(), nullptr) != FALSE;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITShellTool::CreateFolderInPrograms")
}

void ITShellTool::CreateShortCutLinkFile(const char* folder, const char* target_path, const char* description)
{
    try {
        std::string target = target_path ? target_path : "";
        std::string link_file = LinkFilePath(folder, target_path);

        // An earlier initialisation of the thread (S_FALSE) counts as success.
        if (FAILED(CoInitialize(nullptr)))
            LUMO_THROW(EK_EXTERNAL, "CoInitialize");

        ComPtr<IShellLinkA> link;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.out())))
            return;
        ComPtr<IPersistFile> file;
        if (FAILED(link->QueryInterface(IID_IPersistFile, file.out())))
            return;
        if (FAILED(link->SetPath(target.c_str())))
            LUMO_THROW(EK_EXTERNAL, "SetPath");
        if (FAILED(link->SetDescription(description ? description : "")))
            LUMO_THROW(EK_EXTERNAL, "SetDescription");

        // A path that does not fit the 260 characters is not saved at all.
        WCHAR wide_path[MAX_PATH];
        if (MultiByteToWideChar(CP_ACP, 0, link_file.c_str(), -1, wide_path, MAX_PATH) == 0)
            LUMO_THROW(EK_EXTERNAL, "Save");
        if (FAILED(file->Save(wide_path, TRUE)))
            LUMO_THROW(EK_EXTERNAL, "Save");
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITShellTool::CreateShortCutLinkFile")
}
