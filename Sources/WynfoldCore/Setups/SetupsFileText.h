// The text of setups.json kept a setup at a time. A setup of the shared list never changes (a
// change makes a new one), so its text is made once and written as it is until the list no
// longer holds it: a restore writes the file after every window, and encoding a thousand
// setups for each write took longer than the restore's own work. A setup read at start-up keeps
// the text it had in the file when that text is already the one its encoding makes, so that not
// even the first write encodes it: at the file's size limit that took 0.6 s, on the main thread,
// before a restore moved a window. Any other text (a lower-case id, a key of another version, a
// null, other spacing) is encoded again on the first write, so every write leaves every setup in
// the file's own form.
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
    // The pieces of the file's text for `setups`, in order: "[", each setup's text, with ","
    // between them, and "]". Only the setups met for the first time are encoded, as
    // `SetupsFile::encodedSetup` does; one taken over by `keepRead` is the text it was read
    // from. The pieces stay valid until the next call. Fails when a number is not finite.
    Result<std::vector<std::string_view>, PersistenceError> pieces(const SetupList& setups);
    // Forgets the text of every setup that `setups` does not hold: called once the file holds
    // that list, which the next write starts from.
    void keepOnly(const SetupList& setups);
    // Takes `texts[i]`, a view into `file`, as the text of `setups[i]` where it is byte for byte
    // that setup's encoding: the file as it was read, and the setups decoded from it
    // (`SetupsFile::decodeKeepingTexts`). The file's text stays held while any of them is kept.
    // Texts that do not pair up with the setups are not taken.
    void keepRead(const SetupList& setups, std::shared_ptr<const std::string> file,
                  const std::vector<std::string_view>& texts);

private:
    struct Kept {
        // Held, so that no other setup can take its place in memory while its text is kept.
        std::shared_ptr<const SavedSetup> setup;
        // What `text` lies in: the setup's own encoding, or the whole file it was read from.
        std::shared_ptr<const std::string> source;
        std::string_view text;
    };
    std::unordered_map<const SavedSetup*, Kept> kept_;
};

} // namespace wynfold
