/*
 * Shows a SetupShortcutPlan as a card and reports a click on Restore with the plan's setup id. The
 * constructor creates a fixed set of icon slots along with the labels and button; present() stores
 * the plan and fills those widgets, creating none. The stored plan is also what the click handler
 * reads, so it must stay in step with what is displayed.
 */
#include "WynfoldUI/Home/HomeSetupShortcut.h"

#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/SymbolView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// The number of icon slots made up front, and so the limit on how many icons of a plan can appear.
constexpr int shortcutIcons = 4;

Card::Look shortcutLook() {
    return {.fill = &WynfoldTheme::surface, .edge = Card::Edge{&WynfoldTheme::cardEdge}};
}

} // namespace

HomeSetupShortcut::HomeSetupShortcut(std::function<void(const UUID&)> restore, QWidget* parent)
    : Card(shortcutLook(), {.padding = 18}, parent)
    , restoreAction_(std::move(restore))
    , name_(new ElidedLabel(2, this))
    , details_(styledLabel("", captionFont(), TextRole::secondary, this))
    , extra_(styledLabel("", captionFont(), TextRole::secondary, this))
    , restore_(new Button("Restore",
                          {.size = Button::Size::small, .symbol = "arrow.uturn.backward"}, this)) {
    restore_->setObjectName(QStringLiteral("restoreButton"));
    content()->setSpacing(14);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    top->addWidget(new SymbolView("square.stack.3d.up", 22, &WynfoldTheme::accent, this), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    name_->setFont(calloutFont(QFont::DemiBold));
    texts->addWidget(name_);
    texts->addWidget(details_);
    top->addLayout(texts, 1);
    content()->addLayout(top);
    // In a card stretched to its row, the icons and Restore stay on the bottom line.
    content()->addStretch(1);

    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(5);
    for (int index = 0; index < shortcutIcons; ++index) {
        icons_.push_back(new HomeAppIcon("", 26, this));
        // The icon carries its app's name as a tooltip, so it must see the pointer.
        icons_.back()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        bottom->addWidget(icons_.back());
    }
    bottom->addWidget(extra_);
    bottom->addStretch();
    // The stretch can shrink to nothing in a narrow card; this fixed space still keeps the button
    // apart from the icons and the extra label.
    bottom->addSpacing(8);
    bottom->addWidget(restore_);
    content()->addLayout(bottom);
    // The id is read at the click, so one connection serves every plan presented later.
    connect(restore_, &QAbstractButton::clicked, this, [this] { restoreAction_(plan_.setupID); });
}

void HomeSetupShortcut::present(const SetupShortcutPlan& plan) {
    plan_ = plan;
    name_->setText(plan.name);
    details_->setText(plan.details);
    // The loop runs over the slots, not the plan. With two icons in the plan, slots 0 and 1 are
    // filled and 2 and 3 hidden; entries beyond the fourth are ignored.
    for (std::size_t index = 0; index < icons_.size(); ++index) {
        const bool shown = index < plan.icons.size();
        icons_[index]->setVisible(shown);
        // Past the end of plan.icons there is nothing to read, so a hidden slot keeps its previous
        // icon and tooltip.
        if (!shown)
            continue;
        icons_[index]->setBundleID(plan.icons[index].bundleID);
        icons_[index]->setToolTip(plainToolTip(plan.icons[index].appName));
    }
    extra_->setVisible(plan.extra.has_value());
    // Without an extra text the label is emptied as well as hidden, so no text from an earlier
    // plan remains.
    extra_->setText(plan.extra.value_or(""));
    restore_->setEnabled(plan.restoreEnabled);
    restore_->setAccessibleName(qt(plan.restoreAccessibleName));
}

std::vector<HomeAppIcon*> HomeSetupShortcut::shownIcons() const {
    std::vector<HomeAppIcon*> shown;
    // isHidden() reflects the slot's own setVisible() call, whereas isVisible() would be false for
    // all of them while the card's window is not shown.
    for (auto* icon : icons_)
        if (!icon->isHidden())
            shown.push_back(icon);
    return shown;
}

} // namespace wynfold::ui
