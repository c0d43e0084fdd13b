// The installed products, as the machine's list of installed programs
// shows them: the keys below the uninstall key of HKEY_LOCAL_MACHINE that
// have a "DisplayName".
#pragma once

#include <string>
#include <vector>

namespace machine {

struct Product {
    std::string display_name;
    std::string uninstall_string;
};

// In the order of their keys.
std::vector<Product> InstalledProducts();

// The products a name chooses: the one whose display name it is (without
// regard to ASCII case), else every one whose display name begins with it.
std::vector<Product> ProductsNamed(const std::vector<Product>& products, const std::string& name);

} // namespace machine
