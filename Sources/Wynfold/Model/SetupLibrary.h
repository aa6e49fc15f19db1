// The saved setups as the views see them: the list as setups.json holds it, the current setup
// and whether the live windows still look like it, the setup editor and the update it
// prepares, the last update that can be undone, and the name a new setup is saved under. The
// model's setup operations write it; the views read it and write only the editor and the name.
#pragma once

#include "WynfoldCore/Comparison/SetupChangeTracker.h"
#include "WynfoldCore/Comparison/SetupUpdatePreview.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupCapture.h"
#include "WynfoldCore/Setups/SetupEditorRequest.h"
#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <QObject>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

class SetupLibrary final : public QObject {
    Q_OBJECT
    Q_PROPERTY(wynfold::SetupList setups READ setups WRITE setSetups NOTIFY setupsChanged)
    Q_PROPERTY(std::optional<wynfold::UUID> currentSetupID READ currentSetupID WRITE
                   setCurrentSetupID NOTIFY currentSetupIDChanged)
    Q_PROPERTY(wynfold::SetupChangeTracker setupChangeTracker READ setupChangeTracker WRITE
                   setSetupChangeTracker NOTIFY setupChangeTrackerChanged)
    Q_PROPERTY(
        std::optional<wynfold::SavedSetup> previousSetupComposition READ previousSetupComposition
            WRITE setPreviousSetupComposition NOTIFY previousSetupCompositionChanged)
    Q_PROPERTY(std::optional<std::string> menuBarNotice READ menuBarNotice WRITE setMenuBarNotice
                   NOTIFY menuBarNoticeChanged)
    Q_PROPERTY(std::optional<wynfold::SetupEditorRequest> setupEditor READ setupEditor WRITE
                   setSetupEditor NOTIFY setupEditorChanged)
    Q_PROPERTY(std::optional<wynfold::SetupCapture> setupUpdateCapture READ setupUpdateCapture WRITE
                   setSetupUpdateCapture NOTIFY setupUpdateCaptureChanged)
    Q_PROPERTY(std::optional<wynfold::SetupUpdatePreview> setupUpdatePreview READ setupUpdatePreview
                   WRITE setSetupUpdatePreview NOTIFY setupUpdatePreviewChanged)
    Q_PROPERTY(std::optional<std::string> setupUpdateError READ setupUpdateError WRITE
                   setSetupUpdateError NOTIFY setupUpdateErrorChanged)
    Q_PROPERTY(std::string setupName READ setupName WRITE setSetupName NOTIFY setupNameChanged)

public:
    // The current setup is kept in `defaults` across launches: read from it here, without any
    // change effect, and stored there on every later assignment.
    explicit SetupLibrary(UserDefaults& defaults, QObject* parent = nullptr);

    // The model sets it only after setups.json was written with the same list: the file comes
    // first.
    const SetupList& setups() const { return setups_; }
    void setSetups(SetupList value);
    // Stored in the settings on every assignment; a new current setup starts a fresh change
    // tracker.
    const std::optional<UUID>& currentSetupID() const { return currentSetupID_; }
    void setCurrentSetupID(std::optional<UUID> value);
    const SetupChangeTracker& setupChangeTracker() const { return setupChangeTracker_; }
    void setSetupChangeTracker(SetupChangeTracker value);
    // The stored setup as it was before its last update, while that update can be undone.
    const std::optional<SavedSetup>& previousSetupComposition() const {
        return previousSetupComposition_;
    }
    void setPreviousSetupComposition(std::optional<SavedSetup> value);
    const std::optional<std::string>& menuBarNotice() const { return menuBarNotice_; }
    void setMenuBarNotice(std::optional<std::string> value);
    // Another setup in the editor (or none) drops the update prepared for the one before.
    const std::optional<SetupEditorRequest>& setupEditor() const { return setupEditor_; }
    void setSetupEditor(std::optional<SetupEditorRequest> value);
    const std::optional<SetupCapture>& setupUpdateCapture() const { return setupUpdateCapture_; }
    void setSetupUpdateCapture(std::optional<SetupCapture> value);
    const std::optional<SetupUpdatePreview>& setupUpdatePreview() const {
        return setupUpdatePreview_;
    }
    void setSetupUpdatePreview(std::optional<SetupUpdatePreview> value);
    const std::optional<std::string>& setupUpdateError() const { return setupUpdateError_; }
    void setSetupUpdateError(std::optional<std::string> value);
    // The name the guide's and the Setups page's next save uses.
    const std::string& setupName() const { return setupName_; }
    void setSetupName(std::string value);

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void setupsChanged();
    void currentSetupIDChanged();
    void setupChangeTrackerChanged();
    void previousSetupCompositionChanged();
    void menuBarNoticeChanged();
    void setupEditorChanged();
    void setupUpdateCaptureChanged();
    void setupUpdatePreviewChanged();
    void setupUpdateErrorChanged();
    void setupNameChanged();

private:
    UserDefaults& defaults_;
    SetupList setups_;
    std::optional<UUID> currentSetupID_;
    SetupChangeTracker setupChangeTracker_;
    std::optional<SavedSetup> previousSetupComposition_;
    std::optional<std::string> menuBarNotice_;
    std::optional<SetupEditorRequest> setupEditor_;
    std::optional<SetupCapture> setupUpdateCapture_;
    std::optional<SetupUpdatePreview> setupUpdatePreview_;
    std::optional<std::string> setupUpdateError_;
    std::string setupName_ = "My setup";
};

} // namespace wynfold
