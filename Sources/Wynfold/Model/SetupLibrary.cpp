#include "Wynfold/Model/SetupLibrary.h"

#include "Wynfold/Runtime/AssignAndNotify.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

#include <utility>

namespace wynfold {

SetupLibrary::SetupLibrary(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    // The stored id is taken as it is: a start writes nothing back, so a value this build cannot
    // read stays for one that can.
    , currentSetupID_(CurrentSetupSelection::storedID(defaults)) {}

void SetupLibrary::setSetups(SetupList value) {
    assignAndNotify(*this, setups_, std::move(value), &SetupLibrary::setupsChanged);
}

void SetupLibrary::setSetupChangeTracker(SetupChangeTracker value) {
    assignAndNotify(*this, setupChangeTracker_, std::move(value),
                    &SetupLibrary::setupChangeTrackerChanged);
}

void SetupLibrary::setPreviousSetupComposition(std::optional<SavedSetup> value) {
    assignAndNotify(*this, previousSetupComposition_, std::move(value),
                    &SetupLibrary::previousSetupCompositionChanged);
}

void SetupLibrary::setMenuBarNotice(std::optional<std::string> value) {
    assignAndNotify(*this, menuBarNotice_, std::move(value), &SetupLibrary::menuBarNoticeChanged);
}

void SetupLibrary::setSetupUpdateCapture(std::optional<SetupCapture> value) {
    assignAndNotify(*this, setupUpdateCapture_, std::move(value),
                    &SetupLibrary::setupUpdateCaptureChanged);
}

void SetupLibrary::setSetupUpdatePreview(std::optional<SetupUpdatePreview> value) {
    assignAndNotify(*this, setupUpdatePreview_, std::move(value),
                    &SetupLibrary::setupUpdatePreviewChanged);
}

void SetupLibrary::setSetupUpdateError(std::optional<std::string> value) {
    assignAndNotify(*this, setupUpdateError_, std::move(value),
                    &SetupLibrary::setupUpdateErrorChanged);
}

void SetupLibrary::setSetupName(std::string value) {
    assignAndNotify(*this, setupName_, std::move(value), &SetupLibrary::setupNameChanged);
}

void SetupLibrary::setCurrentSetupID(std::optional<UUID> value) {
    const bool differs = value != currentSetupID_;
    assignAndNotify(*this, currentSetupID_, value, &SetupLibrary::currentSetupIDChanged);
    (void)CurrentSetupSelection::store(value, defaults_);
    if (differs)
        setSetupChangeTracker(SetupChangeTracker{});
}

void SetupLibrary::setSetupEditor(std::optional<SetupEditorRequest> value) {
    const auto oldID = setupEditor_ ? std::optional<UUID>(setupEditor_->id) : std::nullopt;
    const auto newID = value ? std::optional<UUID>(value->id) : std::nullopt;
    assignAndNotify(*this, setupEditor_, std::move(value), &SetupLibrary::setupEditorChanged);
    if (oldID == newID)
        return;
    setSetupUpdateCapture(std::nullopt);
    setSetupUpdatePreview(std::nullopt);
    setSetupUpdateError(std::nullopt);
}

} // namespace wynfold
