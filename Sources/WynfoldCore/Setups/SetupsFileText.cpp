/*
 * Builds setups.json as views into texts the map already holds and encodes only the setups that
 * have none. A setup's address can serve as the key because its entry shares ownership of the
 * setup. `keepRead` fills the map from a file just read, `pieces` adds what is missing, and
 * `keepOnly` drops the rest, which ends the life of views into texts no other entry holds.
 */
#include "WynfoldCore/Setups/SetupsFileText.h"

#include "WynfoldCore/Setups/SetupsFile.h"

namespace wynfold {

Result<std::vector<std::string_view>, PersistenceError>
SetupsFileText::pieces(const SetupList& setups) {
    std::vector<std::string_view> pieces;
    // Two setups give five pieces: "[", text, ",", text, "]".
    pieces.reserve(2 * setups.size() + 1);
    pieces.emplace_back("[");
    for (std::size_t index = 0; index < setups.size(); ++index) {
        auto setup = setups.shared(index);
        auto found = kept_.find(setup.get());
        if (found == kept_.end()) {
            auto text = SetupsFile::encodedSetup(*setup);
            if (!text)
                return failure(text.error());
            // Taken before the move below leaves `setup` null. The view points into the string on
            // the heap, so moving `source` does not disturb it.
            const auto* key = setup.get();
            auto source = std::make_shared<const std::string>(std::move(text).value());
            const std::string_view view = *source;
            found = kept_.emplace(key, Kept{std::move(setup), std::move(source), view}).first;
        }
        if (index > 0)
            pieces.emplace_back(",");
        pieces.emplace_back(found->second.text);
    }
    pieces.emplace_back("]");
    return pieces;
}

void SetupsFileText::keepOnly(const SetupList& setups) {
    std::unordered_map<const SavedSetup*, Kept> kept;
    kept.reserve(setups.size());
    for (std::size_t index = 0; index < setups.size(); ++index) {
        const auto found = kept_.find(&setups[index]);
        // Moves the map node itself, so neither setup nor text is copied.
        if (found != kept_.end())
            kept.insert(kept_.extract(found));
    }
    kept_ = std::move(kept);
}

void SetupsFileText::keepRead(const SetupList& setups, std::shared_ptr<const std::string> file,
                              const std::vector<std::string_view>& texts) {
    if (!file || texts.size() != setups.size())
        return;
    kept_.reserve(kept_.size() + setups.size());
    for (std::size_t index = 0; index < setups.size(); ++index) {
        if (!SetupsFile::isEncodedSetup(setups[index], texts[index]))
            continue;
        auto setup = setups.shared(index);
        const auto* key = setup.get();
        kept_.insert_or_assign(key, Kept{std::move(setup), file, texts[index]});
    }
}

} // namespace wynfold
