/*
 * Shows the shell's state as one line at the foot of the page. All widgets are made once in the
 * constructor; each sync turns the state into a plan and sets visibility, text and enabling from
 * it, so no widget decides for itself. Button clicks trigger the shared command actions, while the
 * result links go straight to the model's navigation. The plan shown last is kept for callers to
 * read.
 */
#include "WynfoldUI/Shell/StatusFooter.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Spinner.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/RestoreResultLinks.h"
#include "WynfoldUI/Shell/CommandActions.h"

#include <QHBoxLayout>
#include <QPainter>

namespace wynfold::ui {
namespace {

// The 6 × 6 status dot: mint with window access, accent without.
class StatusDot final : public QWidget {
public:
    explicit StatusDot(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(6, 6);
    }
    // Only stores the flag and asks for a repaint; the colour is looked up while painting, so it
    // follows the palette in force then.
    void setMissingAccess(bool missing) {
        missing_ = missing;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = WynfoldTheme::of(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(missing_ ? theme.accent : theme.mint);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    bool missing_ = false;
};

Button* button(const char* title, QWidget* parent) {
    return new Button(title, {.size = Button::Size::small}, parent);
}

} // namespace

// Wires the widgets and then syncs once from the model, so the footer already shows a real state
// before the window's first sync.
StatusFooter::StatusFooter(WynfoldModel& model, CommandActions& commands, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , spinner_(new Spinner(14, this))
    , dot_(new StatusDot(this))
    , status_(new ElidedLabel(2, this))
    , links_(new RestoreResultLinks(
          [this](RestoreResultCategory category) {
              // Reads the result at the click, not when the links were filled. If the model has
              // dropped it by then, the click does nothing.
              if (const auto& result = model_.restoreState().restoreResult())
                  model_.navigation().showRestoreDetails(*result, category);
          },
          this))
    , access_(new Button(
          "Allow window access",
          {.size = Button::Size::small, .symbol = "hand.raised", .tint = TextRole::accent}, this))
    , finishSetup_(button("Finish setup", this))
    , stop_(button("Stop", this))
    , undoUpdate_(button("Undo update", this))
    , undoMove_(button("Undo move", this)) {
    auto* row = new QHBoxLayout(this);
    // The 12 px above the row leave space for the hairline that `paintEvent` draws at the top
    // edge.
    row->setContentsMargins(0, 12, 0, 0);
    row->setSpacing(9);
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    row->addWidget(dot_, 0, Qt::AlignVCenter);
    status_->setFont(systemFont(11));
    // The status and the links both have stretch 1, but a sync shows just one of them, so
    // whichever is visible takes the free width and keeps the buttons at the right.
    row->addWidget(status_, 1, Qt::AlignVCenter);
    links_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(links_, 1, Qt::AlignVCenter);
    for (auto* item : {access_, finishSetup_, stop_, undoUpdate_, undoMove_})
        row->addWidget(item, 0, Qt::AlignVCenter);

    // The buttons carry out the commands of the same name; their own plan shows them when the
    // command applies.
    const std::pair<Button*, Command> commandButtons[] = {{access_, Command::windowAccessHelp},
                                                          {finishSetup_, Command::setupGuide},
                                                          {stop_, Command::cancelMove},
                                                          {undoUpdate_, Command::undoSetupUpdate},
                                                          {undoMove_, Command::undoLastMove}};
    // Clicks go through the command's own action rather than a separate handler, so the footer has
    // no second version of what a command does.
    for (const auto& [button, command] : commandButtons)
        connect(button, &QAbstractButton::clicked, commands.action(command), &QAction::trigger);
    useSecondaryText(status_);
    sync(readShellState(model_));
}

void StatusFooter::sync(const ShellState& state) {
    // The plan and the state belong together: the plan may ask for result links only if this state
    // holds a result, because the result is dereferenced below without another check.
    const auto plan = footerPlan(state);
    spinner_->setVisible(plan.indicator == FooterPlan::Indicator::spinner);
    dot_->setVisible(plan.indicator != FooterPlan::Indicator::spinner);
    // The cast holds because the constructor always makes `dot_` a `StatusDot`; that type is local
    // to this source, so the header can name only `QWidget`.
    static_cast<StatusDot*>(dot_)->setMissingAccess(plan.indicator ==
                                                    FooterPlan::Indicator::missingAccessDot);
    status_->setVisible(!plan.showsResultLinks);
    status_->setText(plan.status);
    links_->setVisible(plan.showsResultLinks);
    // The result of the state the plan was made from: showing a page during this sync may
    // already have cleared the model's (Home checks the layout as it appears).
    if (plan.showsResultLinks)
        links_->setResult(*state.restoreResult);
    // One enum value picks the access item, so "Allow window access" and "Finish setup" are never
    // visible together. The two undo buttons below are chosen the same way.
    access_->setVisible(plan.accessItem == FooterPlan::AccessItem::allowWindowAccess);
    finishSetup_->setVisible(plan.accessItem == FooterPlan::AccessItem::finishSetup);
    finishSetup_->setEnabled(plan.finishSetupEnabled);
    stop_->setVisible(plan.showsStop);
    undoUpdate_->setVisible(plan.undoItem == FooterPlan::UndoItem::undoUpdate);
    undoMove_->setVisible(plan.undoItem == FooterPlan::UndoItem::undoMove);
    // Both undo buttons get the same enabling, though at most one is visible; the hidden one is
    // then right as soon as it appears.
    undoUpdate_->setEnabled(plan.undoEnabled);
    undoMove_->setEnabled(plan.undoEnabled);
    undoUpdate_->setToolTip(plainToolTip(plan.undoToolTip));
    undoUpdate_->setAccessibleName(qt(plan.undoAccessibleName));
    // Stored last, so `plan()` gives the plan whose values the widgets already carry.
    plan_ = plan;
}

void StatusFooter::paintEvent(QPaintEvent*) {
    // The hairline that parts the footer from the page above it.
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), WynfoldTheme::of(palette()).line);
}

} // namespace wynfold::ui
