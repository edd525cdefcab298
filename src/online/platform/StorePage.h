#pragma once

#include <optional>
#include <string>

// This app's page in the app store, opened by the rating and update prompts. The store's address is a
// setting, empty by default, and must be https (http only on loopback); while it is empty or refused
// nothing opens.
class StorePage {
public:
    static constexpr const char* kStoreKey = "app_store_url";
    static constexpr const char* kDetailsPath = "store/apps/details?id=";

    // The page's address, or none.
    static std::optional<std::string> Address();
    // Opens the page in the system's browser; false when there is nothing to open.
    static bool Open();
};
