#include "Wynfold/Model/GuideState.h"

#include "Wynfold/Runtime/AssignAndNotify.h"

#include <QCoreApplication>
#include <utility>

namespace wynfold {

GuideState::GuideState(Date today, QObject* parent)
    : QObject(parent)
    , onboarding_(today) {}

void GuideState::setOnboarding(OnboardingProgress value) {
    assignAndNotify(*this, onboarding_, std::move(value), &GuideState::onboardingChanged);
}

void GuideState::setShowPermissionHelp(bool value) {
    assignAndNotify(*this, showPermissionHelp_, value, &GuideState::showPermissionHelpChanged);
}

void GuideState::setPermissionRequested(bool value) {
    assignAndNotify(*this, permissionRequested_, value, &GuideState::permissionRequestedChanged);
}

void GuideState::setPermissionError(std::optional<std::string> value) {
    assignAndNotify(*this, permissionError_, std::move(value), &GuideState::permissionErrorChanged);
}

void GuideState::setOnboardingError(std::optional<std::string> value) {
    assignAndNotify(*this, onboardingError_, std::move(value), &GuideState::onboardingErrorChanged);
}

void GuideState::setOnboardingCapture(std::optional<SetupCapture> value) {
    assignAndNotify(*this, onboardingCapture_, std::move(value),
                    &GuideState::onboardingCaptureChanged);
}

void GuideState::setDesktopShortcuts(DesktopShortcuts* shortcuts) {
    desktopShortcuts_ = shortcuts ? shortcuts : &noDesktopShortcuts_;
}

void GuideState::copyAppPath() {
    const auto path = QCoreApplication::applicationFilePath().toStdString();
    if (!desktopShortcuts_->copyText(path)) {
        setPermissionError("Could not copy the app path. The program is at " + path + ".");
        return;
    }
    setPermissionError("App path copied. In the file picker, press Ctrl+L and paste it.");
}

void GuideState::revealCurrentApp() {
    (void)desktopShortcuts_->revealFile(QCoreApplication::applicationFilePath().toStdString());
}

bool GuideState::canOpenWorkspaceOverview() const {
    return desktopShortcuts_->canOpenWorkspaceOverview();
}

bool GuideState::canOpenWorkspaceSettings() const {
    return desktopShortcuts_->canOpenWorkspaceSettings();
}

bool GuideState::openWorkspaceOverview() {
    return desktopShortcuts_->openWorkspaceOverview();
}

bool GuideState::openWorkspaceSettings() {
    return desktopShortcuts_->openWorkspaceSettings();
}

} // namespace wynfold
