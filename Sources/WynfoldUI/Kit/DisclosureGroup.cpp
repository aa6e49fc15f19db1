#include "WynfoldUI/Kit/DisclosureGroup.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace wynfold::ui {

DisclosureGroup::DisclosureGroup(std::string_view title, QWidget* parent)
    : QWidget(parent)
    , header_(new QToolButton(this))
    , body_(new QWidget(this))
    , content_(new QVBoxLayout(body_)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    header_->setText(qt(title));
    header_->setCheckable(true);
    header_->setAutoRaise(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setFont(systemFont(13, QFont::Medium));
    header_->setIconSize(QSize(12, 12));
    content_->setContentsMargins(18, 0, 0, 0);
    column->addWidget(header_, 0, Qt::AlignLeft);
    column->addWidget(body_);
    body_->setVisible(false);
    connect(header_, &QToolButton::toggled, this, [this](bool expanded) {
        body_->setVisible(expanded);
        showChevron();
        Q_EMIT expandedChanged(expanded);
    });
    followTheme(this, [this](const WynfoldTheme&) { showChevron(); });
}

bool DisclosureGroup::isExpanded() const {
    return header_->isChecked();
}

void DisclosureGroup::setExpanded(bool expanded) {
    header_->setChecked(expanded);
}

void DisclosureGroup::setTitleFont(const QFont& font) {
    header_->setFont(font);
}

void DisclosureGroup::showChevron() {
    const auto theme = WynfoldTheme::of(palette());
    header_->setIcon(symbolIcon(isExpanded() ? "chevron.down" : "chevron.right", theme.secondary));
}

} // namespace wynfold::ui
