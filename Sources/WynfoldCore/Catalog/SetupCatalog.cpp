/*
 * Produces changed copies of the setup list. Names go through checkedName, and edits of an
 * existing setup go through changingSetup, which finds it by id, lets a callback edit a copy and
 * returns a list with that copy in the same position. Errors are returned before any new list is
 * built.
 */
#include "WynfoldCore/Catalog/SetupCatalog.h"

#include "WynfoldCore/Text/CaseAndDiacriticFolding.h"
#include "WynfoldCore/Text/Trimming.h"

#include <algorithm>

namespace wynfold {
namespace {

using Setups = SetupCatalog::Setups;

// The name as it will be stored: trimmed, not empty and not taken by any setup but `changing`.
Result<std::string, SetupCatalogError>
checkedName(std::string_view name, const std::optional<UUID>& changing, const Setups& setups) {
    // The trimmed text is what gets stored; the folded form serves only for comparing. " Work " is
    // stored as "Work" and is refused if another setup is called "WORK".
    auto trimmed = trimmingWhitespaceAndNewlines(name);
    if (trimmed.empty())
        return failure(SetupCatalogError::emptyName);
    const auto folded = foldingCaseAndDiacritics(trimmed);
    for (const auto& setup : setups) {
        // Without this skip, saving a setup again under its unchanged name would be refused as a
        // duplicate of itself.
        if (changing && setup.id == *changing)
            continue;
        if (foldingCaseAndDiacritics(setup.name) == folded)
            return failure(SetupCatalogError::duplicateName);
    }
    return trimmed;
}

// The list with the setup that has `id` changed by `change`, every other setup shared.
template <class Change>
Result<Setups, SetupCatalogError> changingSetup(const Setups& setups, const UUID& id,
                                                Change change) {
    const auto index = setups.indexOf(id);
    if (!index)
        return failure(SetupCatalogError::missingSetup);
    // Works on a copy, since the list passed in is const and must keep its old setup. Whatever
    // `change` doesn't assign is carried over.
    auto setup = setups[*index];
    change(setup);
    return setups.replacing(*index, std::move(setup));
}

} // namespace

Result<Setups, SetupCatalogError> SetupCatalog::saving(std::string_view name,
                                                       std::vector<SavedAssignment> assignments,
                                                       std::optional<UUID> replacing,
                                                       std::vector<SavedScreen> screens,
                                                       const Setups& setups, Date now) {
    auto checked = checkedName(name, replacing, setups);
    if (!checked)
        return failure(checked.error());
    // A missing setup is noticed only later, in changingSetup, so a blank name or an empty window
    // list is reported ahead of it.
    if (assignments.empty())
        return failure(SetupCatalogError::emptyWindows);

    if (!replacing) {
        auto setup = SavedSetup::created(std::move(checked.value()), std::move(assignments), now);
        setup.screens = std::move(screens);
        return setups.appending(std::move(setup));
    }
    // The callback moves out of the captured locals, which works because changingSetup calls it at
    // most once and before returning. The id and the app-opening policy are not assigned, so they
    // survive the update.
    return changingSetup(setups, *replacing, [&](SavedSetup& setup) {
        setup.name = std::move(checked.value());
        setup.assignments = std::move(assignments);
        setup.savedAt = now;
        setup.screens = std::move(screens);
        // Remembered Desktop choices refer to the old windows.
        setup.restoreLayouts.reset();
    });
}

Result<Setups, SetupCatalogError> SetupCatalog::restoringComposition(const SavedSetup& previous,
                                                                     const Setups& setups) {
    // No name check is needed because the name isn't touched. If the setup has been deleted since
    // `previous` was kept, this gives missingSetup and doesn't add it again.
    return changingSetup(setups, previous.id, [&](SavedSetup& setup) {
        setup.assignments = previous.assignments;
        setup.savedAt = previous.savedAt;
        setup.screens = previous.screens;
        setup.restoreLayouts = previous.restoreLayouts;
    });
}

Result<Setups, SetupCatalogError> SetupCatalog::settingAppOpeningPolicy(AppOpeningPolicy policy,
                                                                        const UUID& setupID,
                                                                        const Setups& setups) {
    // The policy is looked at inside the callback, so even useGlobal fails with missingSetup for
    // an unknown id.
    return changingSetup(setups, setupID, [&](SavedSetup& setup) {
        if (policy == AppOpeningPolicy::useGlobal)
            setup.appOpeningPolicy.reset();
        else
            setup.appOpeningPolicy = policy;
    });
}

Result<Setups, SetupCatalogError> SetupCatalog::renaming(const UUID& setupID, std::string_view name,
                                                         const Setups& setups) {
    // Passing `setupID` exempts the setup from the comparison with itself. The name is checked
    // before the lookup, so a taken name with an unknown id gives duplicateName, not missingSetup.
    auto checked = checkedName(name, setupID, setups);
    if (!checked)
        return failure(checked.error());
    return changingSetup(setups, setupID,
                         [&](SavedSetup& setup) { setup.name = std::move(checked.value()); });
}

} // namespace wynfold
