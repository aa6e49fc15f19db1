// The one writer of every file the system stores: a reader finds either the previous content
// or the complete new one, never a mixture.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/PersistenceError.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace wynfold {

struct WynfoldPersistence {
    // Compact JSON text of the value. Fails, touching nothing, when the value holds a number
    // that is not finite (JSON cannot carry it).
    static Result<std::string, PersistenceError> encode(const nlohmann::json& value);

    // Encodes the value whole, creates the missing folders (private to the user), writes a new
    // temporary file beside the target, syncs it, renames it over the target and syncs the
    // folder. Every failure leaves the previous file whole.
    static Result<void, PersistenceError> write(const nlohmann::json& value,
                                                const std::filesystem::path& target);

    // The same steps for bytes already encoded.
    static Result<void, PersistenceError> writeBytes(const std::string& bytes,
                                                     const std::filesystem::path& target);
};

} // namespace wynfold
