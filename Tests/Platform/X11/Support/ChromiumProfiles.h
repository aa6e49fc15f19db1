// Real Chromium in an end-to-end test: where it is installed, the options it needs in a test
// session, and two profiles of its own record: "Work" in the folder Default and "Home" in
// "Profile 1".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::testing::chromium {

// The chromium program on PATH; absent when it is not installed.
std::optional<std::filesystem::path> program();

// Tests run as root in CI, where the browser's sandbox refuses to start; no first-run dialog,
// no GPU process under Xvfb and no keyring to ask for.
inline const std::vector<std::string> testOptions{"--no-sandbox", "--no-first-run", "--disable-gpu",
                                                  "--password-store=basic"};

inline constexpr const char* workFolder = "Default";
inline constexpr const char* homeFolder = "Profile 1";

// Writes "Local State" and the two profile folders into the browser's data folder
// ($XDG_CONFIG_HOME/chromium).
void writeProfiles(const std::filesystem::path& dataFolder);

} // namespace wynfold::testing::chromium
