/*
 * Builds all the panel's widgets once and then shows, hides and enables them as the presented plan
 * says. User input goes out through the actions and changes no plan here; the panel shows a new
 * state only when present is called again. The combo box and the kept plan belong together, since
 * each entry stores its position in the plan's destinations.
 */
#include "WynfoldUI/Windows/MovePanel.h"

#include "WynfoldUI/Kit/AccessibleLabel.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/Hairline.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// A symbol followed by a text in the caption style, both in the colour of `role`.
QWidget* symbolLine(const char* symbol, const char* text, QWidget* parent, TextRole role) {
    const auto font = captionFont();
    // The symbol is 2 pixels larger than the text, so an 11 pixel font gives 13. QFont reports -1
    // for a size set in points, so captionFont has to set its size in pixels.
    const int symbolSize = font.pixelSize() + 2;
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto* image = new QLabel(line);
    image->setFixedSize(symbolSize, symbolSize);
    auto* label = new PlainLabel(text, line);
    label->setFont(font);
    label->setWordWrap(true);
    // Aligned to the top so that the symbol stays beside the first line when the text wraps.
    row->addWidget(image, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    useTextRole(label, role);
    // Keeps the symbol pointer, not a copy of the text, so the caller must pass a string that
    // outlives the line, such as a literal.
    followTheme(line, [line, image, symbol, symbolSize, role](const WynfoldTheme& theme) {
        image->setPixmap(
            symbolPixmap(symbol, theme.text(role), symbolSize, line->devicePixelRatioF()));
    });
    return line;
}

} // namespace

MovePanel::MovePanel(Actions actions, QWidget* parent)
    : Card({.fill = &WynfoldTheme::surface, .radius = 15}, parent)
    , actions_(std::move(actions))
    , title_(new ElidedLabel(1, this))
    , subtitle_(new ElidedLabel(2, this))
    , destination_(new QComboBox(this))
    , move_(new Button("Move window",
                       {.role = Button::Role::prominent,
                        .symbol = "arrow.up.right",
                        .symbolSide = Button::SymbolSide::trailing,
                        .fillsWidth = true},
                       this))
    , alreadyHere_(
          symbolLine("checkmark.circle", "This window is already here.", this, TextRole::mint))
    , divider_(new Hairline(this))
    , accessLine_(new PlainLabel("Screen moves need window access.", this))
    , access_(new Button("Review window access", {}, this))
    , unavailable_(
          new PlainLabel("Desktop movement is unavailable in this desktop environment.", this))
    , cancel_(new Button("Cancel and return window", {}, this)) {
    destination_->setObjectName(QStringLiteral("destination"));
    move_->setObjectName(QStringLiteral("move"));
    alreadyHere_->setObjectName(QStringLiteral("alreadyHere"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);

    auto* header = new QHBoxLayout();
    header->setSpacing(6);
    auto* mark = new QLabel(this);
    mark->setFixedSize(16, 16);
    header->addWidget(mark);
    auto* heading = new PlainLabel("Send to a Desktop", this);
    heading->setFont(systemFont(14, QFont::DemiBold));
    header->addWidget(heading, 1);
    column->addLayout(header);

    title_->setFont(systemFont(21, QFont::Medium));
    column->addWidget(title_);
    subtitle_->setFont(systemFont(12));
    useSecondaryText(subtitle_);
    column->addWidget(subtitle_);

    auto* destination = new QVBoxLayout();
    destination->setSpacing(7);
    auto* caption = new PlainLabel("DESTINATION", this);
    caption->setFont(systemFont(9, QFont::DemiBold, 1));
    useSecondaryText(caption);
    destination->addWidget(caption);
    // The box's width comes from the minimum length of 8 characters instead of its longest entry,
    // so a long Desktop name does not widen the panel.
    destination_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    destination_->setMinimumContentsLength(8);
    // activated fires only when the user picks an entry, also when it is the one already chosen,
    // and not when present sets the index.
    connect(destination_, &QComboBox::activated, this, [this](int index) {
        // The item data is the entry's position in plan_.destinations. For an index of -1 the data
        // is invalid and converts to 0, which would pass for the first entry; hence the test of
        // the index as well as of the range.
        const auto entry = destination_->itemData(index).toULongLong();
        if (index >= 0 && entry < plan_.destinations.size())
            actions_.chooseDestination(plan_.destinations[entry].desktopID);
    });
    destination->addWidget(destination_);
    column->addLayout(destination);
    setAccessibleLabel(*destination_, QStringLiteral("Destination"));

    connect(move_, &QAbstractButton::clicked, this, [this] { actions_.move(); });
    column->addWidget(move_);
    column->addWidget(alreadyHere_);

    column->addWidget(divider_);
    static_cast<QLabel*>(accessLine_)->setWordWrap(true);
    accessLine_->setFont(systemFont(11));
    useSecondaryText(accessLine_);
    column->addWidget(accessLine_);
    connect(access_, &QAbstractButton::clicked, this, [this] { actions_.reviewWindowAccess(); });
    column->addWidget(access_, 0, Qt::AlignLeft);

    static_cast<QLabel*>(unavailable_)->setWordWrap(true);
    unavailable_->setFont(systemFont(11));
    column->addWidget(unavailable_);

    connect(cancel_, &QAbstractButton::clicked, this, [this] { actions_.cancel(); });
    column->addWidget(cancel_, 0, Qt::AlignLeft);

    // The mark is a local of the constructor but a child of the panel, so the pointer stays valid
    // for as long as the panel's children do.
    followTheme(this, [this, mark](const WynfoldTheme& theme) {
        mark->setPixmap(
            symbolPixmap("location.north.circle.fill", theme.accent, 16, devicePixelRatioF()));
    });
    useTextRole(unavailable_, TextRole::warning);
    // Maximum lets the panel shrink but not grow past its size hint, so spare height in the
    // surrounding layout does not stretch it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// The new plan is compared with the old one still in plan_, so plan_ may be replaced only at the
// end.
void MovePanel::present(const MovePanelPlan& plan) {
    title_->setText(plan.title);
    subtitle_->setVisible(plan.subtitle.has_value());
    subtitle_->setText(plan.subtitle.value_or(""));
    // Every entry is a choice, "Choose a Desktop" first: choosing it clears the destination.
    const QSignalBlocker quiet(destination_);
    // The entries are remade only when the destinations differ, so a change elsewhere in the plan
    // leaves the list alone. The count test also fills a box that has no entries yet.
    if (plan.destinations != plan_.destinations || destination_->count() == 0) {
        destination_->clear();
        for (std::size_t entry = 0; entry < plan.destinations.size(); ++entry)
            destination_->addItem(qt(plan.destinations[entry].text), QVariant::fromValue(entry));
    }
    // Looks the choice up by the stored position: 2 selects the third entry. If no entry matches,
    // findData gives -1 and the box shows no selection.
    destination_->setCurrentIndex(
        destination_->findData(QVariant::fromValue(plan.chosenDestination)));
    destination_->setEnabled(plan.destinationEnabled);
    move_->setEnabled(plan.moveEnabled);
    alreadyHere_->setVisible(plan.showsAlreadyHere);
    // The divider, the line and the button form one block and share one flag, so that no lone
    // divider is left when access is granted.
    divider_->setVisible(plan.showsAccessBlock);
    accessLine_->setVisible(plan.showsAccessBlock);
    access_->setVisible(plan.showsAccessBlock);
    unavailable_->setVisible(plan.showsUnavailableLine);
    cancel_->setVisible(plan.showsCancel);
    // From here on the handler of the combo box looks its entries up in this plan, which must be
    // the one the box was filled from.
    plan_ = plan;
}

std::string MovePanel::title() const {
    return utf8(title_->text());
}

// isVisibleTo asks whether the subtitle would show if the panel did, so the answer is right even
// before the panel is on screen; isVisible would be false then. A hidden subtitle reads as empty.
std::string MovePanel::subtitle() const {
    return subtitle_->isVisibleTo(this) ? utf8(subtitle_->text()) : std::string();
}

} // namespace wynfold::ui
