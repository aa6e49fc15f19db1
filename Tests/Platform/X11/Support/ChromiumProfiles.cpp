/*
 * Looks through PATH for an executable chromium and writes a browser data folder with two named
 * profiles, on which a test can then start the browser.
 */
#include "Support/ChromiumProfiles.h"

#include "TestSupport/TemporaryFolder.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace wynfold::testing::chromium {

namespace fs = std::filesystem;

std::optional<fs::path> program() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = fs::path(folder) / "chromium";
        // An empty PATH entry is passed over, so "/opt/bin::/usr/bin" tries two folders, in that
        // order, and the first match wins.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

void writeProfiles(const fs::path& dataFolder) {
    fs::create_directories(dataFolder / workFolder);
    fs::create_directories(dataFolder / homeFolder);
    writeFile(dataFolder / "Local State", R"({"profile": {"info_cache": {
    "Default": {"name": "Work", "is_using_default_name": false},
    "Profile 1": {"name": "Home", "is_using_default_name": false}}}})");
}

} // namespace wynfold::testing::chromium
