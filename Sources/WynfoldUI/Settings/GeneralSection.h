// The General section of the Settings page: launch at login and the appearance.
#pragma once

#include "Wynfold/LoginItems/LoginItemSettings.h"
#include "Wynfold/Model/WynfoldModelForward.h"

#include <QPointer>
#include <QWidget>
#include <string>

namespace wynfold::ui {

class AppearanceController;
class Button;
class PlainLabel;
class Spinner;
class Switch;
class SymbolLabel;

class GeneralSection final : public QWidget {
    Q_OBJECT

public:
    GeneralSection(WynfoldModel& model, AppearanceController& appearance,
                   QWidget* parent = nullptr);

    // The page's launch-at-login state while the page is on screen; none while it is not.
    void setLoginItem(LoginItemSettings* loginItem);
    void sync();

    SymbolLabel& statusLine() const { return *statusLine_; }
    PlainLabel& errorLine() const { return *errorLine_; }
    QWidget& progress() const { return *progress_; }

private:
    void changeLaunchAtLogin(bool enabled);
    // Makes the autostart folder where it is missing, then hands it to the file manager.
    void openStartupFolder();
    // The alert that the folder did not open, with `message` saying why and what to do.
    void sayNotOpened(const std::string& message);

    WynfoldModel& model_;
    QPointer<LoginItemSettings> loginItem_;
    Switch* switch_;
    QWidget* progress_;
    SymbolLabel* statusLine_;
    PlainLabel* errorLine_;
    Button* startupButton_;
};

} // namespace wynfold::ui
