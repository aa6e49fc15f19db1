/*
 * Builds the widgets of one setup card once, in the constructor, and afterwards changes them
 * through `present`, which copies a finished `SetupCardPlan` into them. Clicks and menu entries go
 * out through `actions_` with the id found in `plan_` at that moment, so the same card can be
 * given another setup later. The saved workspace is built lazily: `showWorkspace` creates it on
 * the first expansion, and `present` throws it away when the setup or the connected screens differ
 * from those it was built from. Small private widgets paint the tile, the badge, the options
 * button and the dot from the theme of their current palette.
 */
#include "WynfoldUI/Setups/SetupCard.h"

#include "WynfoldUI/Kit/BareRow.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/MenuPlacement.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Parts/SetupWorkspaceView.h"
#include "WynfoldUI/Parts/SymbolView.h"
#include "WynfoldUI/Setups/SetupDetailsToggle.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// A symbol centred on a rounded square of a soft tint.
class SymbolTile final : public QWidget {
public:
    SymbolTile(const std::string& symbol, int edge, int symbolSize, double radius, ThemeColor color,
               ThemeColor fill, QWidget* parent)
        : QWidget(parent)
        , radius_(radius)
        , fill_(fill) {
        setFixedSize(edge, edge);
        auto* image = new SymbolView(symbol, symbolSize, std::move(color), this);
        // Half of what the symbol leaves free goes on each side: a 24 symbol in a 48 tile sits at
        // (12, 12).
        image->move((edge - symbolSize) / 2, (edge - symbolSize) / 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius_, radius_);
        // The colour is looked up at each paint and not kept, so a repaint after a palette change
        // picks up the new theme.
        painter.fillPath(shape, fill_(WynfoldTheme::of(palette())));
    }

private:
    double radius_;
    ThemeColor fill_;
};

// "Active" with its check mark, in mint on a soft mint capsule.
class ActiveBadge final : public QWidget {
public:
    explicit ActiveBadge(QWidget* parent)
        : QWidget(parent) {
        auto* layout = bareRow(this, 4);
        layout->setContentsMargins(8, 4, 8, 4);
        layout->addWidget(new SymbolView("checkmark.circle.fill", 11, &WynfoldTheme::mint, this));
        layout->addWidget(
            styledLabel("Active", captionFont(QFont::DemiBold), TextRole::mint, this));
        // Fixed in both directions, so spare room in the row cannot stretch the capsule past its
        // size hint, which `buildHeader` uses to place it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(QStringLiteral("Active setup"));
        setToolTip(QStringLiteral("Your last saved or restored setup. Update it to remember "
                                  "changes to your windows."));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Half the height as corner radius turns the short sides into half circles, whatever
        // height the caption font gives.
        const double radius = height() / 2.0;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(shape, WynfoldTheme::of(palette()).mintTint);
    }
};

// The "…" button that opens the options menu; no menu arrow beside it.
class OptionsButton final : public QAbstractButton {
public:
    explicit OptionsButton(QWidget* parent)
        : QAbstractButton(parent) {
        setFixedSize(22, 24);
        setCursor(Qt::PointingHandCursor);
        // Reached with Tab, while a mouse click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::TabFocus);
        setFocusRingRadius(*this, 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = WynfoldTheme::of(palette());
        // Disabled is tested first, so a button that is disabled while held down is drawn as
        // disabled.
        const auto color = !isEnabled() ? ControlColors::of(theme).disabledLabel
                           : isDown()   ? theme.primary
                                        : theme.secondary;
        constexpr int size = 16;
        // The 16 symbol in the 22 by 24 button starts at (3, 4). The temporary painter ends with
        // the statement, so nothing else may be drawn through it.
        QPainter(this).drawPixmap((width() - size) / 2, (height() - size) / 2,
                                  symbolPixmap("ellipsis", color, size, devicePixelRatioF()));
    }
};

// The match row's dot.
class Dot final : public QWidget {
public:
    explicit Dot(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(6, 6);
    }
    // Storing the colour alone would leave the old dot on the screen; `update` asks for the
    // repaint that reads it.
    void setColor(ThemeColor color) {
        color_ = std::move(color);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_(WynfoldTheme::of(palette())));
        painter.drawEllipse(QRectF(rect()));
    }

private:
    ThemeColor color_ = &WynfoldTheme::accent;
};

} // namespace

// The card takes over the actions and calls them without testing for an empty function, so the
// caller has to fill in each one. The order in which content is added here is the order from top
// to bottom on the card.
SetupCard::SetupCard(Actions actions, QWidget* parent)
    : Card({.fill = &WynfoldTheme::surface,
            .edge = Card::Edge{&WynfoldTheme::cardEdge},
            .radius = 16},
           {.padding = 22}, parent)
    , actions_(std::move(actions)) {
    content()->setSpacing(16);
    content()->addWidget(buildHeader());

    updatePrompt_ = new Button(
        "Review setup update",
        {.role = Button::Role::plain, .symbol = "arrow.clockwise", .font = captionFont()}, this);
    updatePrompt_->setToolTip(
        QStringLiteral("See how the current window layout compares with this setup"));
    // The id is read from `plan_` at the click and not captured here, since the constructor runs
    // before any plan has been presented.
    connect(updatePrompt_, &QAbstractButton::clicked, this,
            [this] { actions_.update(plan_.setupID); });
    // The left alignment keeps the button at its own width; without it the column would stretch it
    // across the card.
    content()->addWidget(updatePrompt_, 0, Qt::AlignLeft);

    content()->addWidget(buildMatchRow());
    appOpeningNote_ = wrappingStyledLabel("", captionFont(), TextRole::secondary, this);
    content()->addWidget(appOpeningNote_);
    // Symbol and text share one row widget, so `present` hides both with a single call. The symbol
    // is aligned to the top to stay beside the first line when the text wraps.
    desktopNoteRow_ = new QWidget(this);
    auto* desktopRow = bareRow(desktopNoteRow_, 6);
    desktopRow->addWidget(
        new SymbolView("plus.rectangle.on.rectangle", 13, &WynfoldTheme::accent, desktopNoteRow_),
        0, Qt::AlignTop);
    desktopNote_ = wrappingStyledLabel("", captionFont(), TextRole::accent, desktopNoteRow_);
    desktopRow->addWidget(desktopNote_, 1);
    content()->addWidget(desktopNoteRow_);
    sizeNote_ = wrappingStyledLabel("", captionFont(), TextRole::secondary, this);
    // This text does not depend on the setup, so it is set once and `present` switches just the
    // visibility.
    sizeNote_->setText(sizeNoteText);
    content()->addWidget(sizeNote_);

    details_ = new SetupDetailsToggle(this);
    // The toggle holds the expanded state; `showWorkspace` reads it back from there, so the
    // signal's argument is not needed.
    connect(details_, &QAbstractButton::toggled, this, [this] { showWorkspace(); });
    content()->addWidget(details_);
    profileNote_ = wrappingStyledLabel("", captionFont(), TextRole::secondary, this);
    profileNote_->setObjectName(QStringLiteral("profileNote"));
    // The last fixed entry of the column: the workspace is appended later and therefore lands
    // below this note.
    content()->addWidget(profileNote_);
    // Has to follow `buildHeader`, because it connects to `options_`, which is created there.
    buildMenu();
}

QWidget* SetupCard::buildHeader() {
    auto* header = new QWidget(this);
    auto* layout = bareRow(header, 14);
    layout->addWidget(new SymbolTile("square.stack.3d.up", 48, 24, 12, &WynfoldTheme::accent,
                                     &WynfoldTheme::accentTint, header));

    auto* title = new QWidget(header);
    auto* lines = new QVBoxLayout(title);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(5);
    // This stretch and the one after the counts share the spare height equally, which centres the
    // lines beside the 48 high tile.
    lines->addStretch();
    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(10);
    name_ = new ElidedLabel(2, title);
    // Set before the font metrics are read below, or the badge would be centred on a line of the
    // default font.
    name_->setFont(systemFont(19, QFont::DemiBold));
    nameRow->addWidget(name_);
    // Right after the name, not at the row's far end beside "Restore", and centred on its first
    // line, so that a name on two lines keeps the badge beside its start.
    badge_ = new ActiveBadge(title);
    badge_->setObjectName(QStringLiteral("activeBadge"));
    const int firstLine = name_->fontMetrics().height();
    auto* badgeColumn = new QVBoxLayout();
    // The top margin is half of what the name's line is higher than the badge: with a line of 28
    // and a badge of 22 it is 3. A badge higher than the line would give a negative margin, so the
    // lower limit is 0.
    badgeColumn->setContentsMargins(0, std::max(0, (firstLine - badge_->sizeHint().height()) / 2),
                                    0, 0);
    badgeColumn->addWidget(badge_);
    // Takes the height left below the badge, so a second line of the name does not pull the badge
    // down.
    badgeColumn->addStretch();
    nameRow->addLayout(badgeColumn);
    nameRow->addStretch(1);
    lines->addLayout(nameRow);
    counts_ = styledLabel("", captionFont(), TextRole::secondary, title);
    lines->addWidget(counts_);
    lines->addStretch();
    // Without an alignment the block takes the row's height, so a name on two lines keeps both.
    layout->addWidget(title, 1);

    restore_ = new Button(
        "Restore", {.role = Button::Role::prominent, .symbol = "arrow.uturn.backward"}, header);
    restore_->setObjectName(QStringLiteral("restoreButton"));
    // Sends the same command as "Restore options…" in the menu, but with `whenUnclear` where that
    // entry passes `everyWindow`.
    connect(restore_, &QAbstractButton::clicked, this,
            [this] { actions_.restore(plan_.setupID, ReviewOptions::whenUnclear); });
    layout->addWidget(restore_, 0, Qt::AlignVCenter);
    options_ = new OptionsButton(header);
    layout->addWidget(options_, 0, Qt::AlignVCenter);
    return header;
}

QWidget* SetupCard::buildMatchRow() {
    auto* match = new QWidget(this);
    auto* layout = bareRow(match, 8);
    auto* dot = new Dot(match);
    // Kept as a plain `QWidget` because `Dot` is private to this source and the header cannot name
    // it; `present` casts it back. Storing another kind of widget here would break that cast.
    matchDot_ = dot;
    layout->addWidget(dot, 0, Qt::AlignVCenter);
    matches_ = styledLabel("", captionFont(), TextRole::secondary, match);
    layout->addWidget(matches_);
    // The stretch pushes the saved time to the far end of the row.
    layout->addStretch();
    savedAt_ = styledLabel("", captionFont(), TextRole::tertiary, match);
    layout->addWidget(savedAt_);
    return match;
}

void SetupCard::buildMenu() {
    // The card is the menu's parent and so deletes it; the entries belong to the menu in turn.
    menu_ = new QMenu(this);
    restoreOptions_ = menu_->addAction(QStringLiteral("Restore options…"));
    restoreOptions_->setObjectName(QStringLiteral("restoreOptions"));
    connect(restoreOptions_, &QAction::triggered, this,
            [this] { actions_.restore(plan_.setupID, ReviewOptions::everyWindow); });

    auto* opening = menu_->addMenu(QStringLiteral("Open closed apps"));
    appOpening_ = new QActionGroup(opening);
    appOpening_->setExclusive(true);
    // The entries are created without titles, and `present` fills them in by position.
    // `allAppOpeningPolicies` therefore has to list the policies in the same order as the plan's
    // `appOpening`, or a title would stand on an entry that stores another policy.
    for (const auto policy : allAppOpeningPolicies) {
        auto* choice = opening->addAction(QString());
        choice->setCheckable(true);
        choice->setData(static_cast<int>(policy));
        appOpening_->addAction(choice);
        // Qt has already moved the check mark to the chosen entry when `triggered` arrives, so
        // presenting the plan again is what can move it back. The card passes its own members
        // there, which compare equal to themselves, so an open workspace is kept.
        connect(choice, &QAction::triggered, this, [this, policy] {
            actions_.setAppOpeningPolicy(policy, plan_.setupID);
            // The check mark follows the stored choice, which a failed write keeps.
            present(plan_, setup_, connectedScreens_);
        });
    }
    menu_->addSeparator();
    rename_ = menu_->addAction(QStringLiteral("Rename…"));
    rename_->setObjectName(QStringLiteral("renameAction"));
    connect(rename_, &QAction::triggered, this, [this] { actions_.rename(plan_.setupID); });
    update_ = menu_->addAction(QStringLiteral("Update from current windows…"));
    update_->setObjectName(QStringLiteral("updateAction"));
    connect(update_, &QAction::triggered, this, [this] { actions_.update(plan_.setupID); });
    menu_->addSeparator();
    delete_ = menu_->addAction(QStringLiteral("Delete setup…"));
    connect(delete_, &QAction::triggered, this, [this] { actions_.remove(plan_.setupID); });

    connect(options_, &QAbstractButton::clicked, this,
            [this] { popUpBelowTrailingEdge(*menu_, *options_); });
}

// Defined here and not in the header, because turning an `ElidedLabel` into a `QWidget` needs its
// full definition and the header just declares the name.
const QWidget& SetupCard::nameLabel() const {
    return *name_;
}

void SetupCard::present(const SetupCardPlan& plan, const SavedSetup& setup,
                        const std::vector<SavedScreen>& connectedScreens) {
    // Compared before the members are overwritten; afterwards both sides would be equal and an
    // outdated workspace would stay. A new plan alone, such as another match count, does not
    // rebuild it.
    const bool workspaceChanged = setup != setup_ || connectedScreens != connectedScreens_;
    plan_ = plan;
    setup_ = setup;
    connectedScreens_ = connectedScreens;

    name_->setText(plan.name);
    badge_->setVisible(plan.isCurrent);
    counts_->setText(plan.counts);
    restore_->setEnabled(plan.restoreEnabled());
    restore_->setAccessibleName(qt(plan.restoreAccessibleName));
    restore_->setToolTip(plainToolTip(plan.restoreToolTip));

    // Rename and Delete have no flag of their own in the plan; disabling this button is what keeps
    // their menu from being opened.
    options_->setEnabled(plan.menuEnabled);
    options_->setAccessibleName(qt(plan.optionsName));
    details_->setAccessibleName(qt(plan.detailsName));
    restoreOptions_->setEnabled(plan.restoreOptionsEnabled);
    const auto choices = appOpening_->actions();
    // Titles and check marks go to the entries by index, so the plan may not hold more choices
    // than `buildMenu` created.
    for (std::size_t index = 0; index < plan.appOpening.size(); ++index) {
        const auto& choice = plan.appOpening[index];
        choices[static_cast<qsizetype>(index)]->setText(qt(choice.title));
        choices[static_cast<qsizetype>(index)]->setChecked(choice.checked);
    }
    update_->setEnabled(plan.updateEnabled);

    updatePrompt_->setVisible(plan.showsUpdatePrompt);
    updatePrompt_->setEnabled(plan.updatePromptEnabled);

    // Valid because `buildMatchRow` stores nothing but a `Dot` in this pointer.
    static_cast<Dot*>(matchDot_)->setColor(plan.allMatched ? &WynfoldTheme::mint
                                                           : &WynfoldTheme::accent);
    matches_->setText(plan.matches);
    savedAt_->setText(plan.savedAt);
    savedAt_->setToolTip(plainToolTip(plan.savedAtToolTip));

    appOpeningNote_->setVisible(plan.appOpeningNote.has_value());
    // A missing note also empties the label, so the hidden label does not keep text from an
    // earlier plan.
    appOpeningNote_->setText(plan.appOpeningNote.value_or(""));
    desktopNoteRow_->setVisible(plan.desktopNote.has_value());
    desktopNote_->setText(plan.desktopNote.value_or(""));
    sizeNote_->setVisible(plan.showsSizeNote);
    // Only the text is set here. Whether the note shows depends on the toggle as well, so
    // `showWorkspace` decides that at the end.
    profileNote_->setText(plan.profileNote.value_or(""));

    if (workspaceChanged && workspace_) {
        // Deleting the widget also takes it out of the layout. The pointer has to be cleared, as
        // `showWorkspace` takes a set pointer to mean that a workspace exists.
        delete workspace_;
        workspace_ = nullptr;
    }
    showWorkspace();
}

// Brings the note and the workspace in line with the toggle, after a press as well as after a new
// plan. Collapsing hides an existing workspace without deleting it, so expanding again shows the
// same widget.
void SetupCard::showWorkspace() {
    profileNote_->setVisible(details_->isExpanded() && plan_.profileNote);
    if (workspace_)
        workspace_->setVisible(details_->isExpanded());
    // While the details are collapsed nothing is built, so a card that is never expanded does not
    // pay for a workspace.
    if (!details_->isExpanded() || workspace_)
        return;
    workspace_ = new SetupWorkspaceView(setup_, connectedScreens_, SetupWorkspaceKind::saved, this);
    content()->addWidget(workspace_);
    // A child added to a parent that is already visible starts hidden, so it is shown explicitly
    // to appear at once.
    workspace_->show();
}

} // namespace wynfold::ui
