// A setup's saved workspace as a picture: a section per saved screen with the connected screen
// it restores on, a card per saved Desktop and a tile per app with its icon, name and window
// count. Placed by the setup card, and by the setup guide for its preview and its saved setup, so
// that a new user learns one picture of a setup.
#pragma once

#include "WynfoldUI/Parts/SetupWorkspacePlan.h"

#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace wynfold::ui {

class SetupWorkspaceView final : public QWidget {
    Q_OBJECT

public:
    // `connectedScreens` are the model's.
    SetupWorkspaceView(const SavedSetup& setup, const std::vector<SavedScreen>& connectedScreens,
                       SetupWorkspaceKind kind, QWidget* parent = nullptr);
    // Empty until `present` gives it a setup.
    explicit SetupWorkspaceView(QWidget* parent = nullptr);

    // Shows `setup`; the sections are built again only when what they show changed.
    void present(const SavedSetup& setup, const std::vector<SavedScreen>& connectedScreens,
                 SetupWorkspaceKind kind);

    const std::vector<SavedScreenSectionPlan>& sections() const { return sections_; }

private:
    QVBoxLayout* column_;
    std::vector<SavedScreenSectionPlan> sections_;
};

} // namespace wynfold::ui
