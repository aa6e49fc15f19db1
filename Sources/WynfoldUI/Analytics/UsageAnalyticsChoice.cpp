#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"

#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Kit/TextStyles.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {

QUrl UsageAnalyticsChoice::buildPrivacyPage() {
    return QUrl(QString::fromStdString(AnalyticsBuild::current().privacyURL()));
}

UsageAnalyticsChoice::UsageAnalyticsChoice(WynfoldModel& model, QWidget* parent, QUrl privacyPage)
    : QWidget(parent)
    , model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* row = new QHBoxLayout();
    auto* title = new PlainLabel("Share usage analytics", this);
    title->setFont(headlineFont());
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch();
    switch_ = new Switch(this);
    switch_->setAccessibleName(QStringLiteral("Share usage analytics"));
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    column->addLayout(row);

    // Our own words and the build's address, never outside text: the link may be markup.
    link_ = new QLabel(this);
    link_->setTextFormat(Qt::RichText);
    link_->setText(QStringLiteral("<a href=\"%1\">Privacy details</a>")
                       .arg(privacyPage.toString(QUrl::FullyEncoded).toHtmlEscaped()));
    link_->setFont(captionFont());
    link_->setCursor(Qt::PointingHandCursor);
    link_->setToolTip(privacyPage.toString().toHtmlEscaped());
    link_->setAccessibleName(QStringLiteral("Privacy details"));
    // A build without a web site has no privacy page to lead to.
    link_->setVisible(!privacyPage.isEmpty());
    column->addWidget(link_, 0, Qt::AlignLeft);

    // The switch only writes the model; what it shows always comes back from the model.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool checked) {
        model_.setShareUsageAnalytics(checked);
        sync();
    });
    connect(link_, &QLabel::linkActivated, this,
            [privacyPage] { QDesktopServices::openUrl(privacyPage); });
    connect(&model_, &WynfoldModel::shareUsageAnalyticsChanged, this, &UsageAnalyticsChoice::sync);
    sync();
}

void UsageAnalyticsChoice::sync() {
    switch_->setChecked(model_.shareUsageAnalytics());
}

} // namespace wynfold::ui
