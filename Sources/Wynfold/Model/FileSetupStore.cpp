#include "Wynfold/Model/FileSetupStore.h"

#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <memory>

namespace wynfold {

Result<SetupList, std::string> FileSetupStore::load() {
    auto bytes = readWholeFile(file_, largeStoredFileLimit);
    if (!bytes)
        return failure(bytes.error().reason());
    if (!*bytes)
        return SetupList();
    const auto file = std::make_shared<const std::string>(std::move(**bytes));
    auto decoded = SetupsFile::decodeKeepingTexts(*file);
    if (!decoded)
        return failure(decoded.error().reason(file_));
    SetupList setups(std::move(decoded->setups));
    // The first write then encodes only what it changed, as every later one does, and the
    // setups the file held in another form (another version's, or another writer's).
    text_.keepRead(setups, file, decoded->texts);
    return setups;
}

Result<void, PersistenceError> FileSetupStore::store(const SetupList& setups) {
    const auto pieces = text_.pieces(setups);
    if (!pieces)
        return failure(pieces.error());
    auto written =
        WynfoldPersistence::writePieces(*pieces, file_, SetupsFile::storedKind(), confirm_);
    // After a failure the next write starts from the list before this one: its texts stay.
    if (written)
        text_.keepOnly(setups);
    return written;
}

} // namespace wynfold
