// The app's one main window: the setup guide or the main view, the menu bar with the app's
// commands, the sheets and the error alert the model opens, a refresh when the app becomes
// active, the window-access check every 2 seconds while the window or one of its sheets is
// active, and the return to Home when the window closes.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Parts/Sheets.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/WindowAccessPoll.h"

#include <QMainWindow>
#include <QPointer>
#include <optional>

class QStackedWidget;

namespace wynfold::ui {

class AppearanceController;
class CommandActions;
class OnboardingView;
class MainView;
class ModelSync;

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize defaultSize{1120, 780};

    MainWindow(WynfoldModel& model, CommandActions& commands, AppearanceController& appearance,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window, and raises it and gives it the focus when asked to bring it to front.
    void showWindow(ShellActions::Activation activation);
    // Applies a pending model change now.
    void flush();
    // Opens Help › About Wynfold over the window, once.
    void showAbout();

    MainView& mainView() const { return *main_; }
    OnboardingView& guide() const { return *guide_; }
    QWidget* content() const;
    Sheet* openSheet() const;
    AlertDialog* alert() const { return alert_; }
    QDialog* about() const { return about_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildMenus();
    void sync(const WynfoldModel& model);
    void syncSheets(const WynfoldModel& model);
    void syncAlert(const WynfoldModel& model);
    // The window's scene is active: the window is not minimised and the app's active window is
    // this one or one of its own sheets and alerts.
    bool isSceneActive() const;
    void followScene();

    WynfoldModel& model_;
    CommandActions& commands_;
    QStackedWidget* stack_;
    OnboardingView* guide_;
    MainView* main_;
    ModelSync* binding_ = nullptr;
    WindowAccessPoll accessPoll_;
    QPointer<Sheet> review_;
    QPointer<Sheet> accessHelp_;
    QPointer<Sheet> editor_;
    QPointer<AlertDialog> alert_;
    QPointer<QDialog> about_;
    std::optional<UUID> editorID_;
};

} // namespace wynfold::ui
