#include "Wynfold/Model/FileSetupStore.h"

#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

namespace wynfold {

Result<SetupList, std::string> FileSetupStore::load() {
    const auto bytes = readWholeFile(file_, largeStoredFileLimit);
    if (!bytes)
        return failure(bytes.error().reason());
    if (!*bytes)
        return SetupList();
    auto decoded = SetupsFile::decode(**bytes);
    if (!decoded)
        return failure(decoded.error().reason(file_));
    return SetupList(std::move(decoded).value());
}

Result<void, PersistenceError> FileSetupStore::store(const SetupList& setups) {
    if (const auto confirmed = confirmWrite(confirm_); !confirmed)
        return failure(PersistenceError{.stage = PersistenceError::Stage::folderRefused,
                                        .detail = file_.string(),
                                        .refusal = confirmed.error()});
    const auto pieces = text_.pieces(setups);
    if (!pieces)
        return failure(pieces.error());
    auto written = WynfoldPersistence::writePieces(*pieces, file_, SetupsFile::storedKind());
    // After a failure the next write starts from the list before this one: its texts stay.
    if (written)
        text_.keepOnly(setups);
    return written;
}

} // namespace wynfold
