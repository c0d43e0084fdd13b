// The two addresses a product's maker sets in setup.ini, in a group of its
// own that the rest of the description does not read:
//
//   [SUPPORT]
//   Address=...   where the start-up failure text sends the user
//   WebPage=...   the maker's web page that the installer window opens
//
// Both keys are optional; the defaults below stand when setup.ini, the
// group or a key is missing.
#pragma once

#include <string>

inline constexpr const char* kINSDefaultSupportAddress = "company website";
inline constexpr const char* kINSDefaultWebPage = "https://www.example.com/";

struct INSSettings {
    std::string support_address = kINSDefaultSupportAddress;
    std::string web_page = kINSDefaultWebPage;

    // Reads the group from "setup.ini" of the current folder; never raises.
    static INSSettings Read();
};
