// The first-run guide and window access as the views see them: the guide's progress, the
// window-access help, the access request and its error, the guide's own error and the windows
// its save page would save. The model's guide operations write it.
#pragma once

#include "Wynfold/Access/DesktopShortcuts.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Guide/OnboardingProgress.h"
#include "WynfoldCore/Setups/SetupCapture.h"

#include <QObject>
#include <optional>
#include <string>

namespace wynfold {

class GuideState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(wynfold::OnboardingProgress onboarding READ onboarding WRITE setOnboarding NOTIFY
                   onboardingChanged)
    Q_PROPERTY(bool showPermissionHelp READ showPermissionHelp WRITE setShowPermissionHelp NOTIFY
                   showPermissionHelpChanged)
    Q_PROPERTY(bool permissionRequested READ permissionRequested WRITE setPermissionRequested NOTIFY
                   permissionRequestedChanged)
    Q_PROPERTY(std::optional<std::string> permissionError READ permissionError WRITE
                   setPermissionError NOTIFY permissionErrorChanged)
    Q_PROPERTY(std::optional<std::string> onboardingError READ onboardingError WRITE
                   setOnboardingError NOTIFY onboardingErrorChanged)
    Q_PROPERTY(std::optional<wynfold::SetupCapture> onboardingCapture READ onboardingCapture WRITE
                   setOnboardingCapture NOTIFY onboardingCaptureChanged)

public:
    // The guide starts on its welcome page, as first shown on `today`.
    explicit GuideState(Date today, QObject* parent = nullptr);

    const OnboardingProgress& onboarding() const { return onboarding_; }
    void setOnboarding(OnboardingProgress value);
    bool showPermissionHelp() const { return showPermissionHelp_; }
    void setShowPermissionHelp(bool value);
    bool permissionRequested() const { return permissionRequested_; }
    void setPermissionRequested(bool value);
    const std::optional<std::string>& permissionError() const { return permissionError_; }
    void setPermissionError(std::optional<std::string> value);
    const std::optional<std::string>& onboardingError() const { return onboardingError_; }
    void setOnboardingError(std::optional<std::string> value);
    const std::optional<SetupCapture>& onboardingCapture() const { return onboardingCapture_; }
    void setOnboardingCapture(std::optional<SetupCapture> value);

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

private:
    OnboardingProgress onboarding_;
    bool showPermissionHelp_ = false;
    bool permissionRequested_ = false;
    std::optional<std::string> permissionError_;
    std::optional<std::string> onboardingError_;
    std::optional<SetupCapture> onboardingCapture_;
    NoDesktopShortcuts noDesktopShortcuts_;
    DesktopShortcuts* desktopShortcuts_ = &noDesktopShortcuts_;
};

} // namespace wynfold
