// Who the application is: set once by the host at start-up (there is no bundle to read it
// from), read by the framework's file helpers.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform {

struct AppIdentity {
    std::string identifier;   // reverse-domain name, "org.example.Viewer"
    std::string version;      // the application's own version, "2.1"
    std::string resourcePath; // folder of the application's resources
    std::map<std::string, std::string> localizedStrings; // key -> text in the user's language
};

const AppIdentity& appIdentity();
void setAppIdentity(AppIdentity identity);

// The text for the key; the key itself when there is none.
std::string localizedString(const std::string& key);

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share; nullopt when neither it nor
// $HOME is set.
std::optional<std::string> dataHome();

} // namespace platform
