// The one control for consent to usage analytics: the switch "Share usage analytics" over the
// model's consent, and the link to the privacy page. Shown in Settings and on the guide's
// welcome page; it adds no margin or background of its own.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <QUrl>
#include <QWidget>

namespace wynfold::ui {

class Button;
class Switch;

class UsageAnalyticsChoice final : public QWidget {
    Q_OBJECT

public:
    // `privacyPage` is the product web site's privacy page, the build's own by default.
    explicit UsageAnalyticsChoice(WynfoldModel& model, QWidget* parent = nullptr,
                                  QUrl privacyPage = buildPrivacyPage());

    static QUrl buildPrivacyPage();

    Switch& shareSwitch() const { return *switch_; }
    Button& privacyLink() const { return *link_; }

    void sync();

private:
    WynfoldModel& model_;
    Switch* switch_;
    Button* link_;
};

} // namespace wynfold::ui
