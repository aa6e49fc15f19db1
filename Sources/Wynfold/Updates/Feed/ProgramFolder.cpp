#include "Wynfold/Updates/Feed/ProgramFolder.h"

#include "Wynfold/Updates/Feed/NothingInstalled.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wynfold {

namespace {

bool ownedAndWritable(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && ::access(path.c_str(), W_OK) == 0;
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

// Every file below `root` except the file list, as the list names them; nothing when the
// folder cannot be read whole.
std::optional<std::vector<std::string>> filesBelow(const std::filesystem::path& root) {
    std::vector<std::string> files;
    std::error_code error;
    // Links are entries of their own, never followed.
    for (std::filesystem::recursive_directory_iterator entry(root, error), end;
         !error && entry != end; entry.increment(error)) {
        const auto status = entry->symlink_status(error);
        if (error)
            return std::nullopt;
        if (std::filesystem::is_directory(status))
            continue;
        auto name = entry->path().lexically_relative(root).generic_string();
        if (name != ProgramFolder::fileListName)
            files.push_back(std::move(name));
    }
    if (error)
        return std::nullopt;
    return files;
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

bool ProgramFolder::holdsOnlyItsOwnFiles() const {
    const auto listPath = folder / fileListName;
    struct stat status {};
    if (::lstat(listPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const auto text = readWholeFile(listPath, smallStoredFileLimit);
    if (!text || !*text)
        return false;
    std::set<std::string> listed;
    std::istringstream lines(**text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && !line.starts_with('#'))
            listed.insert(line);
    const auto files = filesBelow(folder);
    return files && std::ranges::all_of(
                        *files, [&](const std::string& name) { return listed.contains(name); });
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
    // Checked again at the last moment: a file put beside Wynfold since the update was offered
    // would otherwise go with the old content.
    if (!holdsOnlyItsOwnFiles())
        return failure(std::string("Wynfold’s folder now holds files that are not Wynfold’s.") +
                       notInstalled);
    // The new folder names its own files, so that the next update may replace it in turn.
    auto files = filesBelow(staged);
    if (!files)
        return failure(std::string("The update could not be prepared next to Wynfold.") +
                       notInstalled);
    std::ranges::sort(*files);
    std::string list = "# The files of Wynfold’s program folder. An update replaces the folder "
                       "only while it holds these files alone.\n";
    for (const auto& name : *files)
        list += name + "\n";
    if (!WynfoldPersistence::writeBytes(list, staged / fileListName))
        return failure(std::string("The update could not be prepared next to Wynfold.") +
                       notInstalled);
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
