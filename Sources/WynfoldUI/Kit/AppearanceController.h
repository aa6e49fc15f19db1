// The appearance of every window of the app: reads and writes the "appearance" choice and
// gives the whole application the Fusion style with the light or dark palette it asks for, at
// once, whenever the choice or the desktop's preference changes.
#pragma once

#include "WynfoldUI/Kit/DesktopColorScheme.h"
#include "WynfoldUI/Kit/WynfoldAppearance.h"

#include <QObject>

namespace wynfold {
class UserDefaults;
}

namespace wynfold::ui {

class AppearanceController final : public QObject {
    Q_OBJECT

public:
    // Needs the QApplication; applies the stored choice at once.
    AppearanceController(UserDefaults& defaults, DesktopColorScheme& desktop,
                         QObject* parent = nullptr);

    // The stored choice; a value that is not one of the three reads as `system`.
    WynfoldAppearance appearance() const;
    // Stores the choice and restyles every window. A failed write leaves the stored choice
    // and the windows as they were.
    void setAppearance(WynfoldAppearance appearance);
    // What the windows show now.
    ColorScheme scheme() const { return scheme_; }

Q_SIGNALS:
    // Fires when the stored choice changes.
    void appearanceChanged();
    // Fires when the windows change between light and dark.
    void schemeChanged();

private:
    void apply();

    UserDefaults& defaults_;
    DesktopColorScheme& desktop_;
    ColorScheme scheme_ = ColorScheme::light;
};

} // namespace wynfold::ui
