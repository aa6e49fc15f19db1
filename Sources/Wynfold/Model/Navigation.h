// Where the main window is: its page, the Settings page's section, the Windows page's search
// and the restore whose details the Activity page shows. Restore details are only ever shown on
// the Activity page: opening them goes there, and leaving it closes them.
#pragma once

#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Navigation/AppSection.h"
#include "WynfoldCore/Results/RestoreDetailsRequest.h"
#include "WynfoldCore/Settings/SettingsSection.h"

#include <QObject>
#include <optional>
#include <string>

namespace wynfold {

class Navigation final : public QObject {
    Q_OBJECT
    Q_PROPERTY(wynfold::AppSection selectedSection READ selectedSection WRITE setSelectedSection
                   NOTIFY selectedSectionChanged)
    Q_PROPERTY(wynfold::SettingsSection settingsSection READ settingsSection WRITE
                   setSettingsSection NOTIFY settingsSectionChanged)
    Q_PROPERTY(std::string search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(std::optional<wynfold::RestoreDetailsRequest> restoreDetails READ restoreDetails
                   NOTIFY restoreDetailsChanged)

public:
    using QObject::QObject;

    // Leaving the Activity page drops the restore details it showed.
    AppSection selectedSection() const { return selectedSection_.value(); }
    void setSelectedSection(AppSection value);
    SettingsSection settingsSection() const { return settingsSection_.value(); }
    void setSettingsSection(SettingsSection value);
    const std::string& search() const { return search_.value(); }
    void setSearch(std::string value);
    const std::optional<RestoreDetailsRequest>& restoreDetails() const {
        return restoreDetails_.value();
    }

    // Opens the Activity page on the details of `result`, filtered to `category` (every window
    // when absent).
    void showRestoreDetails(const RestoreResult& result,
                            std::optional<RestoreResultCategory> category);
    // Back from the restore details to the Activity page's log.
    void closeRestoreDetails();

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void selectedSectionChanged();
    void settingsSectionChanged();
    void searchChanged();
    void restoreDetailsChanged();

private:
    void setRestoreDetails(std::optional<RestoreDetailsRequest> value);

    Observed<AppSection> selectedSection_{*this, &Navigation::selectedSectionChanged,
                                          AppSection::home};
    Observed<SettingsSection> settingsSection_{*this, &Navigation::settingsSectionChanged,
                                               SettingsSection::general};
    Observed<std::string> search_{*this, &Navigation::searchChanged};
    Observed<std::optional<RestoreDetailsRequest>> restoreDetails_{
        *this, &Navigation::restoreDetailsChanged};
};

} // namespace wynfold
