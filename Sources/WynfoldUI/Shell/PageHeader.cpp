#include "WynfoldUI/Shell/PageHeader.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace wynfold::ui {

PageHeader::PageHeader(QWidget* parent)
    : QWidget(parent)
    , title_(new PlainLabel(this))
    , refresh_(new QToolButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 18, 0, 0);
    title_->setFont(systemFont(30, QFont::DemiBold, -0.8));
    row->addWidget(title_, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addStretch();
    refresh_->setToolTip(QStringLiteral("Refresh windows"));
    refresh_->setAccessibleName(QStringLiteral("Refresh windows"));
    refresh_->setIconSize(QSize(16, 16));
    refresh_->setContentsMargins(5, 5, 5, 5);
    refresh_->setMinimumSize(30, 28);
    refresh_->setCursor(Qt::PointingHandCursor);
    row->addWidget(refresh_, 0, Qt::AlignTop);
    followTheme(this, [this](const WynfoldTheme& theme) {
        refresh_->setIcon(symbolIcon("arrow.clockwise", theme.primary));
    });
}

void PageHeader::present(const HeaderPlan& plan) {
    title_->setText(plan.title);
    refresh_->setVisible(plan.showsRefresh);
    refresh_->setEnabled(plan.refreshEnabled);
}

} // namespace wynfold::ui
