#include <it/ITRegSetup.h>

#include <it/ITRegistry.h>

#include <base/Exception.h>
#include <ufs/UFSIni.h>

namespace {

constexpr unsigned int kVariantB2 = 2;

} // namespace

void ITProgInfo::Serialize(UFSIni& store)
{
    try {
        store.SetPath("/PROGRAM");
        store.TransferString("Brand", brand);
        store.TransferString("Name", name);
        store.TransferString("Version", version);
        store.TransferString("Copyright", copyright);
        store.TransferString("Originator", originator);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITProgInfo::Serialize")
}

void ITInstallInfo::Serialize(UFSIni& store)
{
    try {
        store.SetPath("/INSTALL");
        store.TransferInt("Size", size);
        store.TransferString("Exe", exe);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITInstallInfo::Serialize")
}

void ITUninstallInfo::Serialize(UFSIni& store)
{
    try {
        store.SetPath("/UNINSTALL");
        store.TransferString("Exe", exe);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITUninstallInfo::Serialize")
}

std::string ITRegSetup::ProductTitle() const
{
    return prog.brand + " " + prog.name + " " + prog.version;
}

std::string ITRegSetup::UninstallKey() const
{
    return kUninstallKey + ProductTitle();
}

std::string ITRegSetup::InstallFolder(const std::string& windows_folder) const
{
    // The first three characters are the drive root: "C:\Windows" gives "C:\Program Files\", then
    // the name and a backslash.
    return windows_folder.substr(0, 3) + "Program Files\\" + prog.name + "\\";
}

bool ITRegSetup::WriteUninstallEntry(const char* install_folder)
{
    const std::string folder = install_folder ? install_folder : "";
    const std::string key = UninstallKey();
    const std::string display_name =
        ReportText("%s %s %s", prog.brand.c_str(), prog.name.c_str(), prog.version.c_str()).c_str();
    const std::string uninstall_string = "\"" + folder + uninstall.exe + "\"";
    // A value that cannot be written is logged by SetRegString.
    const bool named = SetMachineString(key.c_str(), "DisplayName", display_name.c_str());
    const bool started = SetMachineString(key.c_str(), "UninstallString", uninstall_string.c_str());
    return named && started;
}

void ITRegSetup::WriteDescriptionCopy(const char* folder)
{
    UFSIni store;
    store.SetStoreMode(true);
    store.SetFileVariant(kVariantB2);
    store.Create((std::string(folder ? folder : "") + "setup.ini").c_str());
    prog.Serialize(store);
    install.Serialize(store);
    // Written now rather than when the store is destroyed, so that a copy
    // that cannot be written is reported.
    if (!store.Flush())
        LUMO_THROW(EK_INTERNAL, nullptr);
}

bool ITRegSetup::IS(const char* install_folder)
{
    try {
        // The installation goes on without a value that cannot be written.
        const bool entry = WriteUninstallEntry(install_folder);
        WriteDescriptionCopy(install_folder);
        return entry;
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITRegSetup::IS")
}
