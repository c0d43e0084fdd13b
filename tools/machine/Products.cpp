#include "Products.h"

#include <it/ITRegSetup.h>
#include <it/ITRegistry.h>
#include <mfc/CString.h>
#include <win/registry.h>


namespace machine {
namespace {

// The names of the subkeys of the uninstall key.
std::vector<std::string> ProductKeys()
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, ITRegSetup::kUninstallKey, 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
        return names;
    char name[MAX_PATH];
    DWORD size = sizeof name;
    for (DWORD i = 0; RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, size = sizeof name)
        names.emplace_back(name, size);
    RegCloseKey(key);
    return names;
}

} // namespace

std::vector<Product> InstalledProducts()
{
    std::vector<Product> products;
    for (const std::string& name : ProductKeys()) {
        std::string key = ITRegSetup::kUninstallKey + name;
        Product product;
        if (!GetRegString(HKEY_LOCAL_MACHINE, key.c_str(), "DisplayName", product.display_name) ||
            product.display_name.empty())
            continue;
        GetRegString(HKEY_LOCAL_MACHINE, key.c_str(), "UninstallString", product.uninstall_string);
        products.push_back(product);
    }
    return products;
}

std::vector<Product> ProductsNamed(const std::vector<Product>& products, const std::string& name)
{
    std::vector<Product> chosen;
    for (const Product& product : products) {
        CString display(product.display_name.c_str());
        if (display.CompareNoCase(name.c_str()) == 0)
            return {product};
        if (!name.empty() && display.Left(static_cast<int>(name.size())).CompareNoCase(name.c_str()) == 0)
            chosen.push_back(product);
    }
    return chosen;
}

} // namespace machine
