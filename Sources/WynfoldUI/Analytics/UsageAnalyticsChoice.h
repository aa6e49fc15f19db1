// The one control for consent to usage analytics: the switch "Share usage analytics" over the
// model's consent, and the link to the privacy page. Shown in Settings and on the guide's
// welcome page; it adds no margin or background of its own. A build that sends nothing offers
// no switch: it says so instead.
#pragma once

#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Model/WynfoldModelForward.h"

#include <QUrl>
#include <QWidget>

namespace wynfold::ui {

class Button;
class Switch;

class UsageAnalyticsChoice final : public QWidget {
    Q_OBJECT

public:
    // `build` names the privacy page and whether anything is ever sent; this build's own unless
    // given.
    explicit UsageAnalyticsChoice(WynfoldModel& model, QWidget* parent = nullptr,
                                  const AnalyticsBuild& build = AnalyticsBuild::current());

    static constexpr const char* sendsNothingSentence =
        "This build of Wynfold sends no usage analytics.";

    void sync();

private:
    WynfoldModel& model_;
    Switch* switch_;
    Button* link_;
    QWidget* sendsNothing_;
};

} // namespace wynfold::ui
