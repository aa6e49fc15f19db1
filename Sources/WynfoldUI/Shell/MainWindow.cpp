#include "WynfoldUI/Shell/MainWindow.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Guide/OnboardingView.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Review/RestoreReviewDialog.h"
#include "WynfoldUI/Setups/SetupEditor.h"
#include "WynfoldUI/Shell/CommandPlan.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/ModelSync.h"
#include "WynfoldUI/Shell/Sheets.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/WindowPlan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QWindow>

namespace wynfold::ui {

MainWindow::MainWindow(WynfoldModel& model, ShellActions& actions, AppearanceController& appearance,
                       QWidget* parent)
    : QMainWindow(parent)
    , model_(model)
    , stack_(new QStackedWidget(this))
    , guide_(new OnboardingView(model, stack_))
    , main_(new MainView(model, actions, appearance, stack_))
    , accessPoll_(model.engine().backend().clock(), [&model] { model.checkPermissionStatus(); }) {
    setWindowTitle(QStringLiteral("Wynfold"));
    setObjectName(QStringLiteral("main"));
    stack_->addWidget(guide_);
    stack_->addWidget(main_);
    setCentralWidget(stack_);
    buildMenus(actions);
    resize(defaultSize);
    setMinimumSize(1000, 700 + menuBar()->sizeHint().height());
    // A sheet or alert that loses the focus to another app sends this window no event.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::followScene);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && !model_.isBusy())
                    model_.refresh(OnboardingPreview::renew);
            });
    binding_ = new ModelSync(model_, this, [this] { sync(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus(ShellActions& actions) {
    const auto add = [this](QMenu* menu, const char* title, std::function<void()> action,
                            QKeySequence shortcut = {}) {
        auto* created = menu->addAction(QString::fromUtf8(title));
        created->setShortcut(shortcut);
        connect(created, &QAction::triggered, this, std::move(action));
        commands_.push_back(created);
        return created;
    };
    auto* app = menuBar()->addMenu(QStringLiteral("&Wynfold"));
    add(app, "Check for Updates…", [&actions] { actions.checkForUpdates(); });
    add(
        app, "Settings…", [&actions] { actions.settings(); },
        QKeySequence(Qt::CTRL | Qt::Key_Comma));
    app->addSeparator();
    add(
        app, "Quit Wynfold", [&actions] { actions.quit(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));

    auto* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(
        file, "New setup…", [&actions] { actions.newSetup(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    add(
        file, "Close window", [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_W));

    auto* setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    add(setup, "Setup guide", [&actions] { actions.setupGuide(); });
    add(setup, "Window access…", [&actions] { actions.windowAccessHelp(); });
    setup->addSeparator();
    add(
        setup, "Refresh windows", [&actions] { actions.refreshWindows(); },
        QKeySequence(Qt::CTRL | Qt::Key_R));
    add(
        setup, "Undo last move", [&actions] { actions.undoLastMove(); },
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    add(
        setup, "Cancel move", [&actions] { actions.stopOperation(); },
        QKeySequence(Qt::Key_Escape));

    auto* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, "Send feedback…", [&actions] { actions.sendFeedback(); });
}

QAction* MainWindow::command(const QString& title) const {
    for (auto* action : commands_)
        if (action->text() == title)
            return action;
    return nullptr;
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
    binding_->flush();
}

void MainWindow::showWindow(bool bringToFront) {
    if (isMinimized())
        showNormal();
    else
        show();
    if (!bringToFront)
        return;
    raise();
    activateWindow();
}

void MainWindow::sync() {
    const auto state = readShellState(model_);
    stack_->setCurrentWidget(windowContent(state) == WindowContent::guide
                                 ? static_cast<QWidget*>(guide_)
                                 : static_cast<QWidget*>(main_));
    main_->sync(state);
    const auto enabled = commandStates(state);
    const std::pair<const char*, bool> states[] = {{"Check for Updates…", enabled.checkForUpdates},
                                                   {"Settings…", enabled.settings},
                                                   {"New setup…", enabled.newSetup},
                                                   {"Send feedback…", enabled.sendFeedback},
                                                   {"Setup guide", enabled.setupGuide},
                                                   {"Window access…", enabled.windowAccess},
                                                   {"Refresh windows", enabled.refreshWindows},
                                                   {"Undo last move", enabled.undoLastMove},
                                                   {"Cancel move", enabled.cancelMove}};
    for (const auto& [title, on] : states)
        command(QString::fromUtf8(title))->setEnabled(on);
    syncSheets();
    syncAlert();
}

void MainWindow::syncSheets() {
    // Sheets wait for the window: one asked for while it is closed opens when it shows again.
    const bool visible = isVisible();
    const auto& review = model_.restoreReview();
    // The review follows the request itself: a newer request replaces its content.
    if (review_ && !review) {
        review_->done(QDialog::Accepted);
        review_ = nullptr;
    }
    if (review && !review_ && visible) {
        review_ = new RestoreReviewDialog(this, model_);
        review_->open();
    }

    if (accessHelp_ && !model_.showPermissionHelp()) {
        accessHelp_->done(QDialog::Accepted);
        accessHelp_ = nullptr;
    }
    if (model_.showPermissionHelp() && !accessHelp_ && visible) {
        accessHelp_ = accessHelpSheet(this, model_);
        connect(accessHelp_, &QDialog::finished, this, [this] {
            accessHelp_ = nullptr;
            model_.setShowPermissionHelp(false);
        });
        accessHelp_->open();
    }

    const auto& editor = model_.setupEditor();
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
            if (model_.setupEditor() && model_.setupEditor()->id == id)
                model_.setSetupEditor(std::nullopt);
        });
        editor_->open();
    }
}

void MainWindow::syncAlert() {
    const auto& error = model_.lastError();
    if (!error) {
        if (alert_)
            alert_->done(QMessageBox::Ok);
        return;
    }
    if (!isVisible())
        return;
    if (!alert_) {
        alert_ =
            new QMessageBox(QMessageBox::Warning, QStringLiteral("Couldn’t complete the action"),
                            QString(), QMessageBox::Ok, this);
        alert_->setTextFormat(Qt::PlainText);
        alert_->setWindowModality(Qt::WindowModal);
        alert_->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the alert in any way clears the error.
        connect(alert_, &QDialog::finished, this, [this] { model_.setLastError(std::nullopt); });
        alert_->setText(QStringLiteral("Couldn’t complete the action"));
    }
    alert_->setInformativeText(qt(*error));
    if (!alert_->isVisible())
        alert_->open();
}

bool MainWindow::isSceneActive() const {
    if (!isVisible())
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
    syncSheets();
    syncAlert();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        followScene();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    accessPoll_.setSceneActive(false);
    if (const auto section = sectionAfterWindowCloses(readShellState(model_)))
        model_.setSelectedSection(*section);
    QMainWindow::closeEvent(event);
}

} // namespace wynfold::ui
