// A private folder for one test, removed with everything in it when the test ends, even when
// an assertion failed.
#pragma once

#include <filesystem>
#include <string>

namespace wynfold::testing {

class TemporaryFolder {
public:
    // In the system's temporary folder, or in `parent`.
    explicit TemporaryFolder(
        const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes `content` to `path` as it is, for fixtures the system's own writer would refuse.
void writeFile(const std::filesystem::path& path, const std::string& content);
std::string readFile(const std::filesystem::path& path);

} // namespace wynfold::testing
