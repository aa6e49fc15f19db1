// The first-run guide and its part in window access: the guide's progress and its record in its
// store, the window-access help, the user's request for access and its error, the guide's own
// error and the windows its save page would save. The views read it and call its page
// operations; what the guide needs of the rest of the app (a new picture, a save, the test
// restore, the system's answer) it asks of its `GuideHost`.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Access/DesktopShortcuts.h"
#include "Wynfold/Model/GuideHost.h"
#include "Wynfold/Model/OnboardingPreview.h"
#include "Wynfold/Model/OnboardingStore.h"
#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Guide/OnboardingFacts.h"
#include "WynfoldCore/Guide/OnboardingProgress.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupCapture.h"
#include "WynfoldCore/Setups/SetupList.h"

#include <QObject>
#include <optional>
#include <set>
#include <string>

namespace wynfold {

class DesktopPicture;
class Navigation;
class UsageAnalytics;
class WorkStatus;

class GuideState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(wynfold::OnboardingProgress onboarding READ onboarding NOTIFY onboardingChanged)
    Q_PROPERTY(bool showPermissionHelp READ showPermissionHelp NOTIFY showPermissionHelpChanged)
    Q_PROPERTY(bool permissionRequested READ permissionRequested NOTIFY permissionRequestedChanged)
    Q_PROPERTY(std::optional<std::string> permissionError READ permissionError NOTIFY
                   permissionErrorChanged)
    Q_PROPERTY(std::optional<std::string> onboardingError READ onboardingError NOTIFY
                   onboardingErrorChanged)
    Q_PROPERTY(std::optional<wynfold::SetupCapture> onboardingCapture READ onboardingCapture NOTIFY
                   onboardingCaptureChanged)
    Q_PROPERTY(wynfold::DesktopShortcuts* desktopShortcuts READ desktopShortcuts NOTIFY
                   desktopShortcutsChanged)

public:
    // What the guide works with: its record's store, the clock of its events, the picture whose
    // facts decide what it allows, the navigation, the status and the usage events it reports
    // to, and the rest of the app.
    struct Services {
        OnboardingStore& store;
        platform::MonotonicClock& clock;
        const DesktopPicture& picture;
        Navigation& navigation;
        WorkStatus& status;
        UsageAnalytics& analytics;
        GuideHost& host;
    };
    explicit GuideState(Services services, QObject* parent = nullptr);

    const OnboardingProgress& onboarding() const { return onboarding_.value(); }
    // The window-access help sheet; the views open and close it.
    bool showPermissionHelp() const { return showPermissionHelp_.value(); }
    void openWindowAccessHelp();
    void closeWindowAccessHelp();
    bool permissionRequested() const { return permissionRequested_.value(); }
    const std::optional<std::string>& permissionError() const { return permissionError_.value(); }
    const std::optional<std::string>& onboardingError() const { return onboardingError_.value(); }
    const std::optional<SetupCapture>& onboardingCapture() const {
        return onboardingCapture_.value();
    }

    // MARK: the record
    // Reads the stored record at start: a guide left open is resumed (and announced), one that
    // points at a setup that is gone is repaired, and an unreadable record says why.
    void load();
    // Writes the record with the current draft name; false (and the guide's error sentence)
    // when it cannot be written. After an unreadable record it stays in memory until the guide
    // page has shown why (`onboardingViewed`); the old record is then kept beside the new one.
    bool persistOnboarding();
    // The guide page appeared: records the view of its step, writes the record and reports the
    // step's view.
    void onboardingViewed();
    // A setup was removed: the record is brought in line with the setups left and written,
    // whether or not the removed setup was the guide's.
    void setupRemoved();

    // MARK: window access
    // The user asks for window access: the system's request, its settings, and the watch for
    // the grant.
    void requestAccessibility();
    // Opens the system's window-access settings and waits for the grant.
    void openPermissions();
    // The system's window-access answer changed: the record keeps it, and a grant the user
    // asked for ends the request.
    void windowAccessChanged(bool trusted);

    // MARK: pages
    // Next refreshes first and advances whenever the record allows, also while busy; Back does
    // nothing while busy and clears the guide's error.
    void onboardingNext();
    void onboardingBack();
    // "Review permission" on the save page: the access page, stored, with no event.
    void showOnboardingAccess();
    // The save page's "Save setup": saves the previewed windows under the draft name and moves
    // the guide to its result page, or says in `onboardingError` why not.
    void saveOnboardingSetup();
    // Adopts a setup the user already has as the guide's setup.
    void useExistingSetup(const SavedSetup& setup);
    // The result page's test restore of the guide's setup.
    void tryFirstRestore();
    // "Open Home": ends the guide and shows Home; when that cannot be stored the guide stays.
    void finishOnboarding();
    // Nothing while busy. Otherwise shows the Setups page, opens the guide where it was left (a
    // finished guide starts again at its welcome page), clears its error, stores its progress
    // (announcing the resumed guide when that worked) and refreshes.
    void showSetupGuide();
    // "Skip setup guide": nothing while busy. Otherwise hides the guide and stores that; when
    // the progress cannot be stored the guide stays open with the storage error.
    void deferOnboarding();

    // MARK: what the pages read
    // The windows the save page would save, as a new unsaved setup built on every call; absent
    // without a capture or with no window in it.
    std::optional<SavedSetup> onboardingPreview() const;
    // The stored setup the guide saved or adopted.
    std::optional<SavedSetup> onboardingSetup() const;
    bool canAdvanceOnboarding() const;
    // Window access, Desktop movement, a Desktop, and one screen or separate Desktops per
    // screen.
    bool canSaveOnboarding() const;

    // MARK: what the rest of the app tells the guide
    // The windows the save page would save now; absent while they cannot be read.
    void renewPreview(std::optional<SetupCapture> capture);
    // Marks the test restore of `setup` as running and stores the record; false, with the
    // guide as it was, when the guide refuses or cannot be stored.
    bool claimTestRestore(const SavedSetup& setup);
    // The test restore ended: the result page shows how, and the run's error (`runError`, why
    // its preparation failed) in the guide's error line.
    void finishTestRestore(const RestoreResult& result, const std::optional<std::string>& runError);

    // The desktop's clipboard, file manager and workspace tools, installed by the views.
    void setDesktopShortcuts(DesktopShortcuts* shortcuts);
    // Puts the program's path on the clipboard and says how to use it in `permissionError`.
    void copyAppPath();
    // Shows the program in the file manager.
    void revealCurrentApp();
    // Whether the desktop offers a workspace overview and workspace settings to open from here;
    // the buttons that open them are hidden otherwise.
    bool canOpenWorkspaceOverview() const;
    bool canOpenWorkspaceSettings() const;
    // True when the desktop opened them.
    bool openWorkspaceOverview();
    bool openWorkspaceSettings();

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void onboardingChanged();
    void showPermissionHelpChanged();
    void permissionRequestedChanged();
    void permissionErrorChanged();
    void onboardingErrorChanged();
    void onboardingCaptureChanged();
    // The views installed other desktop helpers, or took theirs away.
    void desktopShortcutsChanged();

private:
    void setOnboarding(OnboardingProgress value);
    void setShowPermissionHelp(bool value);
    void setPermissionRequested(bool value);
    void setPermissionError(std::optional<std::string> value);
    void setOnboardingError(std::optional<std::string> value);
    void setOnboardingCapture(std::optional<SetupCapture> value);

    DesktopShortcuts* desktopShortcuts() const { return desktopShortcuts_.value(); }

    Date today() const { return services_.clock.date(); }
    OnboardingFacts onboardingFacts() const;
    std::set<UUID> setupIDs() const;
    // Adds the event to the record, as of now.
    void recordEvent(OnboardingEvent::Kind kind);
    // Writes the record; when it cannot be written, the guide goes back to where it was
    // `before` the change, keeping the draft name.
    bool persistOrGoBackTo(const OnboardingProgress& before);
    Services services_;
    Observed<OnboardingProgress> onboarding_;
    Observed<bool> showPermissionHelp_{*this, &GuideState::showPermissionHelpChanged, false};
    Observed<bool> permissionRequested_{*this, &GuideState::permissionRequestedChanged, false};
    Observed<std::optional<std::string>> permissionError_{*this,
                                                          &GuideState::permissionErrorChanged};
    Observed<std::optional<std::string>> onboardingError_{*this,
                                                          &GuideState::onboardingErrorChanged};
    Observed<std::optional<SetupCapture>> onboardingCapture_{*this,
                                                             &GuideState::onboardingCaptureChanged};
    // The stored record could not be read at start and is not yet kept aside: that happens
    // before the first write.
    bool unreadableOnboarding_ = false;
    bool onboardingPageViewed_ = false;
    NoDesktopShortcuts noDesktopShortcuts_;
    Observed<DesktopShortcuts*> desktopShortcuts_{*this, &GuideState::desktopShortcutsChanged,
                                                  &noDesktopShortcuts_};
};

} // namespace wynfold
