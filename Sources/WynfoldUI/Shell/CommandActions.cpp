/*
 * Keeps one QAction per command in step with the command table. The constructor creates the
 * actions with their shortcuts, and a twin for each that has one; sync then compares every
 * command's new state with the one last applied and writes only the differences. Symbols are drawn
 * in a separate step because they depend on the palette as well as on the state.
 */
#include "WynfoldUI/Shell/CommandActions.h"

#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/AppearanceController.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/ElidedName.h"
#include "WynfoldUI/Kit/KitMenu.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/ShellState.h"

#include <QApplication>
#include <QKeySequence>

namespace wynfold::ui {

CommandActions::CommandActions(WynfoldModel& model, ShellActions& actions,
                               AppearanceController& appearance, QObject* parent)
    : QObject(parent)
    , model_(model)
    , shell_(actions) {
    // Used only to look up the shortcuts, which are the same in every state.
    const auto state = readShellState(model_);
    for (const auto command : allCommands) {
        auto* action = new QAction(this);
        // Shortcuts are fixed; the rest follows the state in `sync`.
        action->setShortcut(QKeySequence::fromString(qt(commandState(command, state).shortcut),
                                                     QKeySequence::PortableText));
        connect(action, &QAction::triggered, this, [this, command] { shell_.run(command); });
        actions_[command] = action;
        if (action->shortcut().isEmpty())
            continue;
        // The twin triggers the action, so both run the same handler. Visibility is not copied:
        // the one command that can be hidden, checkForUpdates, has no shortcut and therefore no
        // twin.
        auto* twin = new QAction(this);
        const auto follow = [action, twin] {
            twin->setText(action->text());
            twin->setToolTip(action->toolTip());
            twin->setIcon(action->icon());
            twin->setEnabled(action->isEnabled());
        };
        connect(action, &QAction::changed, twin, follow);
        connect(twin, &QAction::triggered, action, &QAction::trigger);
        // Copies once now, because the signal reports only later changes.
        follow();
        trayTwins_[command] = twin;
    }
    connect(&appearance, &AppearanceController::schemeChanged, this, &CommandActions::drawSymbols);
    // Comes last, since sync looks up every command with at(), which throws for one that has no
    // action yet.
    binding_ = new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

CommandActions::~CommandActions() = default;

// `quit` gives its twin, while `about`, which has no shortcut, gives the action itself.
QAction* CommandActions::trayAction(Command command) const {
    const auto twin = trayTwins_.find(command);
    return twin != trayTwins_.end() ? twin->second : action(command);
}

void CommandActions::flush() {
    binding_->flush();
}

void CommandActions::sync(const WynfoldModel& model) {
    const auto state = readShellState(model);
    bool symbolsChanged = false;
    for (const auto command : allCommands) {
        auto next = commandState(command, state);
        const auto shown = states_.find(command);
        if (shown != states_.end() && shown->second == next)
            continue;
        auto* action = actions_.at(command);
        // A long setup name is cut in the menus, which then show it whole in a tooltip. Its `&`
        // shows as it is.
        const auto title = qt(next.title);
        const auto elided = withElidedName(title, qt(next.name), kitMenu::fontMetrics());
        // Doubled only after the name was shortened, so that shortening and the comparison below
        // work on the plain title. "A & B" is stored as "A && B", which Qt shows with a single
        // "&".
        action->setText(QString(elided).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setToolTip(elided != title ? plainToolTip(next.title) : QString());
        action->setEnabled(next.enabled);
        action->setVisible(next.visible);
        // Has to come before the assignment below: `shown` points into states_, so afterwards the
        // old symbol would be lost.
        symbolsChanged |= shown == states_.end() || shown->second.symbol != next.symbol;
        states_[command] = std::move(next);
    }
    // Waits until the loop has stored all states, because drawSymbols takes the symbols from
    // states_ and sets every icon in one go.
    if (symbolsChanged)
        drawSymbols();
}

void CommandActions::drawSymbols() {
    // Menus do not tint: the symbols take the colours of the menu's text.
    const auto theme = WynfoldTheme::of(QApplication::palette());
    const auto colors = ControlColors::of(theme);
    for (const auto& [command, state] : states_)
        actions_.at(command)->setIcon(
            state.symbol ? symbolIcon(*state.symbol, colors.menuText, colors.disabledLabel)
                         : QIcon());
}

} // namespace wynfold::ui
