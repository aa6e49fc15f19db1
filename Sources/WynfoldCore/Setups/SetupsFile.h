// setups.json: the whole list of saved setups, read whole or not at all.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Storage/JSONDecodingError.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/StoredFileKind.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace wynfold {

struct SetupsFile {
    static constexpr std::string_view fileName = "setups.json";

    // Any malformed value anywhere makes the whole text unreadable: no setup is taken from it.
    static Result<std::vector<SavedSetup>, JSONDecodingError> decode(std::string_view text);
    // The setups of a text and, in the same order, the text of each one's object within it.
    struct Read {
        std::vector<SavedSetup> setups;
        // Views into the text decoded; empty when it was not read a setup at a time (a text
        // that does not look like one list, which is then unreadable or holds no setup).
        std::vector<std::string_view> texts;
    };
    // `decode`, keeping where each setup stands in `text`: a write can then copy the text of a
    // setup it did not change, where that text is what encoding it makes (`isEncodedSetup`),
    // instead of encoding it again.
    static Result<Read, JSONDecodingError> decodeKeepingTexts(std::string_view text);
    // The JSON form of the list, optional fields only when present. Hand it to the file writer,
    // which refuses values that are not finite.
    static nlohmann::json encode(const SetupList& setups);
    // The same list as the text the file writer makes of `encode`, byte for byte, written
    // straight from the records: what a save of many setups writes. Fails, like the writer,
    // when a number is not finite.
    static Result<std::string, PersistenceError> encodedText(const SetupList& setups);
    // One setup's object exactly as `encodedText` writes it inside the list: the list's text is
    // "[", its setups' texts joined by ",", and "]". Fails when a number is not finite.
    static Result<std::string, PersistenceError> encodedSetup(const SavedSetup& setup);
    // Whether `text` is byte for byte what `encodedSetup` makes of `setup`, found without
    // making it: a setup's text as read may stand in the file again only then.
    static bool isEncodedSetup(const SavedSetup& setup, std::string_view text);
    // What the file writer checks before it writes setups.json through a link.
    static StoredFileKind storedKind();
};

} // namespace wynfold
