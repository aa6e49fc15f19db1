// The General section of the Settings page: launch at login and the appearance.
#pragma once

#include "Wynfold/LoginItems/LoginItemSettings.h"
#include "Wynfold/Model/WynfoldModelForward.h"

#include <QPointer>
#include <QWidget>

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
    void openStartupFolder();

    WynfoldModel& model_;
    QPointer<LoginItemSettings> loginItem_;
    Switch* switch_;
    QWidget* progress_;
    SymbolLabel* statusLine_;
    PlainLabel* errorLine_;
    Button* startupButton_;
};

} // namespace wynfold::ui
