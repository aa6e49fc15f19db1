// The one writer of every file the system stores: a reader finds either the previous content
// or the complete new one, never a mixture.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/StoredFileKind.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wynfold {

// Asked by a write with a descriptor of its target's folder, opened before anything is written
// there: nothing, or the sentence that says why nothing may be written into that folder (it is no
// longer this process's, say), which fails the write as `folderRefused`. Everything the write
// then does goes through that descriptor, so the file lands in the folder that was asked about,
// whatever is renamed or put at its path meanwhile.
using FolderCheck = std::function<Result<void, std::string>(int folderDescriptor)>;

struct WynfoldPersistence {
    // Compact JSON text of the value. Fails, touching nothing, when the value holds a number
    // that is not finite (JSON cannot carry it).
    static Result<std::string, PersistenceError> encode(const nlohmann::json& value);

    // Encodes the value whole, creates the missing folders (private to the user), opens the
    // target's folder, asks `check` about it, writes a new temporary file in it, syncs the file,
    // renames it over the target and syncs the folder, all through that open folder. Every
    // failure leaves the previous file whole and no temporary file behind.
    static Result<void, PersistenceError>
    write(const nlohmann::json& value, const std::filesystem::path& target,
          const std::optional<StoredFileKind>& kind = std::nullopt, const FolderCheck& check = {});

    // The same steps for bytes already encoded. A target that is a symbolic link stays one:
    // the file it leads to is replaced in that file's folder, which must exist; the link is read
    // through the folder that was checked. With a `kind`, that file must be absent or a regular
    // file that reads as that kind; otherwise the write is refused (`linkRefused`) and neither
    // the link nor what it leads to is touched.
    static Result<void, PersistenceError>
    writeBytes(std::string_view bytes, const std::filesystem::path& target,
               const std::optional<StoredFileKind>& kind = std::nullopt,
               const FolderCheck& check = {});
    // The same for bytes held in pieces, written one after the other without joining them
    // first: a large file whose parts are kept apart costs no copy of the whole.
    static Result<void, PersistenceError>
    writePieces(std::span<const std::string_view> pieces, const std::filesystem::path& target,
                const std::optional<StoredFileKind>& kind = std::nullopt,
                const FolderCheck& check = {});

    // Creates each missing folder of `folder` from the top down, private to the user; the
    // folders that exist keep their mode. A file standing where a folder should be is an error.
    static Result<void, PersistenceError> createFolders(const std::filesystem::path& folder);

    // Removes from `folder` the temporary files that writes cut short by the end of their
    // process left behind: regular files named as this writer names them, ".<file>.<UUID>.tmp",
    // and nothing else. Only while no write into the folder can be under way, that is at
    // start-up once this process holds the data folder. How many were removed.
    static std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder);
    // Whether `name` is one of this writer's temporary file names.
    static bool isTemporaryFileName(std::string_view name);
};

} // namespace wynfold
