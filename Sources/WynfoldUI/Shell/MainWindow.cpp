#include "WynfoldUI/Shell/MainWindow.h"

#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Guide/OnboardingView.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Kit/ReadingOrder.h"
#include "WynfoldUI/Parts/Sheets.h"
#include "WynfoldUI/Review/RestoreReviewDialog.h"
#include "WynfoldUI/Setups/SetupEditor.h"
#include "WynfoldUI/Shell/AboutDialog.h"
#include "WynfoldUI/Shell/CommandActions.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/ShellState.h"
#include "WynfoldUI/Shell/WindowPlan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStackedWidget>
#include <QWindow>

namespace wynfold::ui {

MainWindow::MainWindow(WynfoldModel& model, CommandActions& commands,
                       AppearanceController& appearance, QWidget* parent)
    : QMainWindow(parent)
    , model_(model)
    , commands_(commands)
    , stack_(new QStackedWidget(this))
    , guide_(new OnboardingView(model, stack_))
    , main_(new MainView(model, commands, appearance, stack_))
    , accessPoll_(model.engine().backend().clock(), [&model] { model.windowAccess().check(); }) {
    setWindowTitle(QStringLiteral("Wynfold"));
    setObjectName(QStringLiteral("main"));
    stack_->addWidget(guide_);
    stack_->addWidget(main_);
    setCentralWidget(stack_);
    buildMenus();
    resize(defaultSize);
    setMinimumSize(1000, 700 + menuBar()->sizeHint().height());
    // A sheet or alert that loses the focus to another app sends this window no event.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::followScene);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && !model_.status().isBusy())
                    model_.refresh(OnboardingPreview::renew);
            });
    binding_ = new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    const auto add = [this](QMenu* menu, Command command) {
        menu->addAction(commands_.action(command));
    };
    // A Linux app's menus: Quit ends File, the settings live in Edit, the Setup menu holds the
    // guide, window access and the window commands, and Help holds feedback and the updates. No
    // menu is named after the app.
    auto* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, Command::newSetup);
    file->addSeparator();
    add(file, Command::closeWindow);
    add(file, Command::quit);

    auto* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    add(edit, Command::settings);

    auto* setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    add(setup, Command::setupGuide);
    add(setup, Command::windowAccessHelp);
    setup->addSeparator();
    add(setup, Command::refreshWindows);
    add(setup, Command::undoLastMove);
    add(setup, Command::cancelMove);

    auto* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, Command::sendFeedback);
    add(help, Command::checkForUpdates);
    help->addSeparator();
    add(help, Command::about);
}

QWidget* MainWindow::content() const {
    return stack_->currentWidget();
}

Sheet* MainWindow::openSheet() const {
    for (const auto& sheet : {review_, accessHelp_, editor_})
        if (sheet && sheet->isVisible())
            return sheet;
    return nullptr;
}

void MainWindow::flush() {
    commands_.flush();
    binding_->flush();
}

void MainWindow::showWindow(ShellActions::Activation activation) {
    if (isMinimized())
        showNormal();
    else
        show();
    if (activation == ShellActions::Activation::showOnly)
        return;
    raise();
    activateWindow();
}

void MainWindow::sync(const WynfoldModel& model) {
    const auto state = readShellState(model);
    auto* shown = stack_->currentWidget();
    auto* next = windowContent(state) == WindowContent::guide ? static_cast<QWidget*>(guide_)
                                                              : static_cast<QWidget*>(main_);
    // Between the guide and the pages, the focus goes onto the page that shows now, wherever
    // Qt would hand it from the control that hid.
    auto* focus = focusWidget();
    const bool focusLeaves = !focus || shown->isAncestorOf(focus);
    stack_->setCurrentWidget(next);
    main_->sync(state);
    if (next != shown && focusLeaves) {
        if (next == main_)
            main_->focusPage();
        else
            guide_->focusPage();
    }
    syncSheets(model);
    syncAlert(model);
}

void MainWindow::syncSheets(const WynfoldModel& model) {
    // Sheets wait for the window: one asked for while it is closed opens when it shows again.
    const bool visible = isVisible();
    const auto& review = model.restoreState().restoreReview();
    // The review follows the request itself: a newer request replaces its content.
    if (review_ && !review) {
        review_->done(QDialog::Accepted);
        review_ = nullptr;
    }
    if (review && !review_ && visible) {
        review_ = new RestoreReviewDialog(this, model_);
        review_->open();
    }

    if (accessHelp_ && !model.guide().showPermissionHelp()) {
        accessHelp_->done(QDialog::Accepted);
        accessHelp_ = nullptr;
    }
    if (model.guide().showPermissionHelp() && !accessHelp_ && visible) {
        accessHelp_ = accessHelpSheet(this, model_);
        connect(accessHelp_, &QDialog::finished, this, [this] {
            accessHelp_ = nullptr;
            model_.guide().closeWindowAccessHelp();
        });
        accessHelp_->open();
    }

    const auto& editor = model.library().setupEditor();
    if (editor_ && (!editor || editor->id != editorID_)) {
        auto* closing = editor_.data();
        editor_ = nullptr;
        closing->done(QDialog::Accepted);
    }
    if (editor && !editor_ && visible) {
        editorID_ = editor->id;
        editor_ = new SetupEditor(this, model_, *editor);
        const auto id = editor->id;
        connect(editor_, &QDialog::finished, this, [this, id] {
            editor_ = nullptr;
            model_.library().closeSetupEditor(id);
        });
        editor_->open();
    }
}

void MainWindow::syncAlert(const WynfoldModel& model) {
    const auto& error = model.status().lastError();
    if (!error) {
        if (alert_)
            alert_->done(QDialog::Accepted);
        return;
    }
    if (!isVisible())
        return;
    if (!alert_) {
        alert_ = new AlertDialog(
            this, {.title = "Couldn’t complete the action",
                   .message = *error,
                   .actions = {{.title = "OK", .role = Button::Role::prominent, .cancels = true}}});
        // Closing the alert in any way clears the error.
        connect(alert_, &QDialog::finished, this, [this] { model_.status().dismissAlert(); });
    }
    alert_->setMessage(*error);
    if (!alert_->isVisible())
        alert_->open();
}

void MainWindow::showAbout() {
    if (!about_)
        about_ =
            new AboutDialog(this, aboutContent(model_.build(), AnalyticsBuild::current().website));
    about_->open();
}

bool MainWindow::isSceneActive() const {
    // A minimised window may stay Qt's active window, but nobody works in it.
    if (!isVisible() || isMinimized())
        return false;
    for (const QWidget* window = QApplication::activeWindow(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        if (window == this)
            return true;
    return false;
}

void MainWindow::followScene() {
    accessPoll_.setSceneActive(isSceneActive());
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    syncSheets(model_);
    syncAlert(model_);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        followScene();
    QMainWindow::changeEvent(event);
}

bool MainWindow::focusNextPrevChild(bool next) {
    // Qt asks here too when the focus widget was disabled or hidden: it hands the focus to its
    // neighbour then, never to a control far away.
    if (moveFocusToNeighbour(*this))
        return true;
    // Sidebar, header, page, footer, however late a page made its controls.
    return moveFocusInReadingOrder(*this, next ? FocusDirection::next : FocusDirection::previous) ||
           QMainWindow::focusNextPrevChild(next);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    accessPoll_.setSceneActive(false);
    if (const auto section = sectionAfterWindowCloses(readShellState(model_)))
        model_.navigation().setSelectedSection(*section);
    QMainWindow::closeEvent(event);
}

} // namespace wynfold::ui
