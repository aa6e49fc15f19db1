// The guide's picture of a setup: one block per screen with a tile per Desktop listing its
// apps. The save page shows its preview, the result page the saved setup.
#pragma once

#include "WynfoldCore/Setups/SavedScreen.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <QWidget>

class QVBoxLayout;

namespace wynfold::ui {

class GuideWorkspaceView final : public QWidget {
    Q_OBJECT

public:
    explicit GuideWorkspaceView(QWidget* parent = nullptr);

    // Builds the blocks again only when what they show changed.
    void present(const SavedSetup& setup, const std::vector<SavedScreen>& connectedScreens,
                 bool isPreview);

private:
    QVBoxLayout* column_;
    std::string shown_; // what the blocks were built from, to skip identical rebuilds
};

} // namespace wynfold::ui
