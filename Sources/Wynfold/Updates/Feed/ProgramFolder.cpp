#include "Wynfold/Updates/Feed/ProgramFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wynfold {

namespace {

const char* const notInstalled = " Nothing was installed.";

bool ownedAndWritable(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && ::access(path.c_str(), W_OK) == 0;
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

} // namespace

bool ProgramFolder::isUsersOwn(const std::filesystem::path& home) const {
    std::error_code error;
    const auto real = std::filesystem::canonical(folder, error);
    const auto realHome = std::filesystem::canonical(home, error);
    if (error || real.empty() || realHome.empty())
        return false;
    return isInside(real, realHome) && ownedAndWritable(real) &&
           ownedAndWritable(real.parent_path());
}

Result<std::filesystem::path, std::string> ProgramFolder::makeStagingFolder() const {
    auto pattern =
        (folder.parent_path() / ("." + folder.filename().string() + "-update-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return failure(std::string("The update could not be prepared next to Wynfold.") +
                       notInstalled);
    return std::filesystem::path(pattern);
}

Result<void, std::string> ProgramFolder::replaceWith(const std::filesystem::path& staged) const {
    struct stat status {};
    if (::lstat((staged / executableName).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return failure(std::string("The update does not contain Wynfold.") + notInstalled);
    // The staging folder was made private; the program folder is readable like any install.
    std::error_code error;
    std::filesystem::permissions(staged, std::filesystem::perms(0755),
                                 std::filesystem::perm_options::replace, error);
    // Both names exist before and after: the program folder is never missing, not even for a
    // moment, and a failure leaves the old program in place.
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0)
        return failure(std::string("Wynfold could not be replaced.") + notInstalled);
    std::filesystem::remove_all(staged, error);
    return {};
}

} // namespace wynfold
