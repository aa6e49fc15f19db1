#include "Wynfold/Model/Navigation.h"

#include "Wynfold/Runtime/AssignAndNotify.h"

#include <utility>

namespace wynfold {

void Navigation::setSettingsSection(SettingsSection value) {
    assignAndNotify(*this, settingsSection_, value, &Navigation::settingsSectionChanged);
}

void Navigation::setSearch(std::string value) {
    assignAndNotify(*this, search_, std::move(value), &Navigation::searchChanged);
}

void Navigation::setRestoreDetails(std::optional<RestoreDetailsRequest> value) {
    assignAndNotify(*this, restoreDetails_, std::move(value), &Navigation::restoreDetailsChanged);
}

void Navigation::setSelectedSection(AppSection value) {
    const bool showsActivity = value == AppSection::activity;
    assignAndNotify(*this, selectedSection_, value, &Navigation::selectedSectionChanged);
    if (!showsActivity)
        setRestoreDetails(std::nullopt);
}

void Navigation::showRestoreDetails(const RestoreResult& result,
                                    std::optional<RestoreResultCategory> category) {
    setSelectedSection(AppSection::activity);
    setRestoreDetails(RestoreDetailsRequest{.result = result, .category = category});
}

void Navigation::closeRestoreDetails() {
    setRestoreDetails(std::nullopt);
}

} // namespace wynfold
