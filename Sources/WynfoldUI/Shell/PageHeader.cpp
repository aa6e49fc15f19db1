/*
 * Builds the title and the refresh button once, after which present() copies each HeaderPlan into
 * them. The button's click is not handled here; the owner connects it through refresh().
 */
#include "WynfoldUI/Shell/PageHeader.h"

#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"

#include <QHBoxLayout>

namespace wynfold::ui {

PageHeader::PageHeader(QWidget* parent)
    : QWidget(parent)
    , title_(new PlainLabel(this))
    , refresh_(
          new Button("", {.role = Button::Role::bordered, .symbol = "arrow.clockwise"}, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 18, 0, 0);
    title_->setFont(systemFont(30, QFont::DemiBold, -0.8));
    row->addWidget(title_, 0, Qt::AlignTop);
    row->addSpacing(12);
    // The stretch takes the free width, so the title keeps its place when present() hides the
    // button.
    row->addStretch();
    // A push button of the regular height around its symbol alone, as square as it is tall.
    const int side = Button::heightOf(Button::Size::regular);
    refresh_->setFixedSize(side, side);
    refresh_->setToolTip(QStringLiteral("Refresh windows"));
    // The button has no text, so assistive tools need this name to announce it.
    refresh_->setAccessibleName(QStringLiteral("Refresh windows"));
    row->addWidget(refresh_, 0, Qt::AlignTop);
}

void PageHeader::present(const HeaderPlan& plan) {
    title_->setText(plan.title);
    refresh_->setVisible(plan.showsRefresh);
    refresh_->setEnabled(plan.refreshEnabled);
}

} // namespace wynfold::ui
