/*
 * Lays out a single centred card whose two buttons call straight into ShellActions, and paints the
 * background behind it. Nothing here changes which view the window shows: a click only reaches the
 * model through the actions.
 */
#include "WynfoldUI/Shell/GuidePlaceholder.h"

#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldMark.h"
#include "WynfoldUI/Shell/ShellActions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace wynfold::ui {

GuidePlaceholder::GuidePlaceholder(ShellActions& actions, QWidget* parent)
    : QWidget(parent)
    , skip_(new QPushButton(QStringLiteral("Skip setup guide"), this)) {
    auto* outer = new QVBoxLayout(this);
    // This stretch and the one after the card share the spare height, which keeps the card centred
    // vertically.
    outer->addStretch();
    auto* card = new Card(this, 32, 18);
    card->setFixedWidth(520);
    auto* column = card->content();
    column->setSpacing(14);
    column->addWidget(new WynfoldMark(64, card));
    auto* title = new PlainLabel("Welcome to Wynfold", card);
    title->setFont(systemFont(26, QFont::DemiBold, -0.6));
    column->addWidget(title);
    auto* line = new PlainLabel("Save how your windows sit over your screens and Desktops, and "
                                "bring them back with one click. The step-by-step setup guide "
                                "comes with a later version; skip it to use Wynfold now.",
                                card);
    line->setFont(systemFont(13));
    line->setWordWrap(true);
    useSecondaryText(line);
    column->addWidget(line);
    auto* buttons = new QHBoxLayout();
    auto* settings = new QPushButton(QStringLiteral("Settings…"), card);
    buttons->addWidget(settings);
    buttons->addStretch();
    skip_->setDefault(true);
    buttons->addWidget(skip_);
    // Adding the row to the card's column also reparents skip_, which was created as a child of
    // this widget.
    column->addLayout(buttons);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();
    // Both lambdas hold actions by reference, so it must outlive this widget; passing this as
    // context ends the connections when the widget is destroyed.
    connect(skip_, &QPushButton::clicked, this, [&actions] { actions.skipSetupGuide(); });
    connect(settings, &QPushButton::clicked, this, [&actions] { actions.settings(); });
    setMinimumSize(1000, 700);
}

// The colour is read from the palette at each paint, so a palette change shows at the next
// repaint.
void GuidePlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), WynfoldTheme::of(palette()).background);
}

} // namespace wynfold::ui
