// The keys Linux desktops give their controls, which Qt's own defaults differ from: Enter (or
// Return) presses the focused button as Space does, and a mnemonic's underline shows only while
// Alt is held. One `DesktopKeys` serves the whole application.
#pragma once

#include <QObject>

namespace wynfold::ui {

class DesktopKeys final : public QObject {
    Q_OBJECT

public:
    explicit DesktopKeys(QObject* parent = nullptr);
    ~DesktopKeys() override;

    // Alt is held in one of the application's windows: the style underlines mnemonics.
    static bool showsMnemonics();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAltHeld(bool held);
};

} // namespace wynfold::ui
