/*
 * Keeps the main window's navigation state by passing each setter's value to an observed field.
 * Page changes go through setSelectedSection, which also clears the restore details for any page
 * but Activity.
 */
#include "Wynfold/Model/Navigation.h"

#include <utility>

namespace wynfold {

void Navigation::setSettingsSection(SettingsSection value) {
    settingsSection_.setValue(value);
}

void Navigation::setSearch(std::string value) {
    search_.setValue(std::move(value));
}

void Navigation::setRestoreDetails(std::optional<RestoreDetailsRequest> value) {
    restoreDetails_.setValue(std::move(value));
}

void Navigation::setSelectedSection(AppSection value) {
    const bool showsActivity = value == AppSection::activity;
    selectedSection_.setValue(value);
    if (!showsActivity)
        setRestoreDetails(std::nullopt);
}

void Navigation::showRestoreDetails(const RestoreResult& result,
                                    std::optional<RestoreResultCategory> category) {
    // The page changes first, so the details are not set while another page is still selected.
    setSelectedSection(AppSection::activity);
    setRestoreDetails(RestoreDetailsRequest{.result = result, .category = category});
}

void Navigation::closeRestoreDetails() {
    setRestoreDetails(std::nullopt);
}

} // namespace wynfold
