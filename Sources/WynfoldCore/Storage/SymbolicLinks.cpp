#include "WynfoldCore/Storage/SymbolicLinks.h"

namespace wynfold {

std::optional<std::filesystem::path> linkDestination(const std::filesystem::path& path) {
    // As many links as the kernel follows before it gives up.
    constexpr int linkLimit = 40;
    auto current = path;
    for (int followed = 0; followed <= linkLimit; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error)))
            return current;
        const auto target = std::filesystem::read_symlink(current, error);
        if (error)
            return std::nullopt;
        // A relative target is relative to the folder of the link that names it. The path is
        // not tidied: ".." after a linked folder leads where the kernel takes it.
        current = current.parent_path() / target;
    }
    return std::nullopt;
}

} // namespace wynfold
