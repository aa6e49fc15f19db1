// The text of setups.json kept a setup at a time. A setup of the shared list never changes (a
// change makes a new one), so its text is made once and written as it is until the list no
// longer holds it: a restore writes the file after every window, and encoding a thousand
// setups for each write took longer than the restore's own work.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Storage/PersistenceError.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wynfold {

class SetupsFileText {
public:
    // The pieces of the file's text for `setups`, in order: joined, they are
    // `SetupsFile::encodedText(setups)` byte for byte. Only the setups met for the first time
    // are encoded. The pieces stay valid until the next call. Fails when a number is not
    // finite.
    Result<std::vector<std::string_view>, PersistenceError> pieces(const SetupList& setups);
    // Forgets the text of every setup that `setups` does not hold: called once the file holds
    // that list, which the next write starts from.
    void keepOnly(const SetupList& setups);

private:
    struct Kept {
        // Held, so that no other setup can take its place in memory while its text is kept.
        std::shared_ptr<const SavedSetup> setup;
        std::string text;
    };
    std::unordered_map<const SavedSetup*, Kept> kept_;
};

} // namespace wynfold
