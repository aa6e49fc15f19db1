#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

#include <algorithm>

namespace wynfold {

std::optional<UUID> CurrentSetupSelection::storedID(const UserDefaults& defaults) {
    const auto text = defaults.text(defaultsKey);
    if (!text)
        return std::nullopt;
    return UUID::parse(*text);
}

Result<void, PersistenceError> CurrentSetupSelection::store(const std::optional<UUID>& id,
                                                            UserDefaults& defaults) {
    if (!id)
        return defaults.remove(defaultsKey);
    return defaults.set(defaultsKey, id->uuidString());
}

std::optional<SavedSetup> CurrentSetupSelection::resolve(const std::optional<UUID>& id,
                                                         const std::vector<SavedSetup>& setups) {
    if (!id) {
        if (setups.size() == 1)
            return setups.front();
        return std::nullopt;
    }
    const auto found = std::find_if(setups.begin(), setups.end(),
                                    [&](const SavedSetup& setup) { return setup.id == *id; });
    if (found == setups.end())
        return std::nullopt;
    return *found;
}

} // namespace wynfold
