// The Help section of the Settings page: writing to Wynfold, the setup guide again, the
// frequently asked questions and the version.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Settings/BuildInfo.h"

#include <QWidget>

namespace wynfold::ui {

class Button;
class FAQView;
class PlainLabel;

class HelpSection final : public QWidget {
    Q_OBJECT

public:
    explicit HelpSection(WynfoldModel& model, QWidget* parent = nullptr);

    void sync(const WynfoldModel& model);

    Button& sendFeedback() const { return *sendFeedback_; }
    FAQView& faq() const { return *faq_; }
    PlainLabel& versionLine() const { return *version_; }

private:
    WynfoldModel& model_;
    Button* sendFeedback_;
    Button* openSetupGuide_;
    FAQView* faq_;
    PlainLabel* version_;
};

} // namespace wynfold::ui
