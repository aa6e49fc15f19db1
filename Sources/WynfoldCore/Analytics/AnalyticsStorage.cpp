/*
 * Decides whether a token or folder name may become part of a path, and deletes the client's
 * items. clear checks the token, then the folder, and only then hands items to the remover, so a
 * refusal at either check leaves the disk untouched. File system failures come back as error
 * codes, and a zero code from the remover means success.
 */
#include "WynfoldCore/Analytics/AnalyticsStorage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wynfold {
namespace {

bool isTokenCharacter(char c) {
    // The ranges are spelled out so that the answer doesn't depend on the locale, as std::isalnum
    // would.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::error_code code(std::errc error) {
    return std::make_error_code(error);
}

} // namespace

bool AnalyticsStorage::isValidProjectToken(std::string_view token) {
    // The prefix is made of token characters itself, so the whole token can be tested at once.
    // "wyn_" alone passes; "wyn_a/b" and "wyn_.." fail on the slash and the dots.
    return token.starts_with(projectTokenPrefix) && std::ranges::all_of(token, isTokenCharacter);
}

Result<std::filesystem::path, std::error_code>
AnalyticsStorage::appDirectory(const std::filesystem::path& applicationSupport,
                               std::string_view folderName) {
    if (folderName.empty())
        return failure(code(std::errc::no_such_file_or_directory));
    if (folderName.find('/') != std::string_view::npos || folderName == "." || folderName == "..")
        return failure(code(std::errc::invalid_argument));
    return applicationSupport / std::string(folderName);
}

std::error_code AnalyticsStorage::removeItem(const std::filesystem::path& item) {
    std::error_code error;
    // remove_all takes a symbolic link away as the link, never what it points to.
    std::filesystem::remove_all(item, error);
    return error;
}

Result<void, std::error_code> AnalyticsStorage::clear(const std::filesystem::path& appDirectory,
                                                      std::string_view projectToken,
                                                      const Remove& remove) {
    if (!isValidProjectToken(projectToken))
        return failure(code(std::errc::invalid_argument));
    std::error_code error;
    const auto folder = std::filesystem::symlink_status(appDirectory, error);
    // Tested before `error`, because looking up a missing path can set an error too. With nothing
    // there, clearing has already succeeded.
    if (folder.type() == std::filesystem::file_type::not_found)
        return {};
    if (error)
        return failure(error);
    // A link in the folder's place could lead the removals anywhere.
    if (std::filesystem::is_symlink(folder))
        return failure(code(std::errc::too_many_symbolic_link_levels));
    // Something other than a folder, such as a plain file, is left in place and counts as success.
    if (!std::filesystem::is_directory(folder))
        return {};

    std::vector<std::string_view> names{projectToken};
    names.insert(names.end(), legacyFiles.begin(), legacyFiles.end());
    for (const auto name : names) {
        const auto item = appDirectory / std::string(name);
        const auto status = std::filesystem::symlink_status(item, error);
        if (status.type() == std::filesystem::file_type::not_found)
            continue;
        if (error)
            return failure(error);
        // An error code converts to true only when it holds a failure.
        if (const auto failed = remove(item))
            return failure(failed);
    }
    return {};
}

} // namespace wynfold
