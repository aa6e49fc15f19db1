/*
 * Keeps a setup id as text in the user defaults and finds the setup it stands for. Text that is no
 * UUID reads as no id, which resolve treats as no choice made.
 */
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

std::shared_ptr<const SavedSetup> CurrentSetupSelection::resolve(const std::optional<UUID>& id,
                                                                 const SetupList& setups) {
    if (!id)
        return setups.size() == 1 ? setups.shared(0) : nullptr;
    // An id that matches nothing gives null even if the list holds one setup; the fallback is for
    // no id only.
    const auto index = setups.indexOf(*id);
    return index ? setups.shared(*index) : nullptr;
}

} // namespace wynfold
