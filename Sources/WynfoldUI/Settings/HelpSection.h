// The Help section of the Settings page: writing to Wynfold, the setup guide again, the
// frequently asked questions and the version.
#pragma once

#include "WynfoldCore/Settings/BuildInfo.h"

#include <QWidget>

class QPushButton;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class FAQView;
class PlainLabel;

class HelpSection final : public QWidget {
    Q_OBJECT

public:
    explicit HelpSection(WynfoldModel& model, QWidget* parent = nullptr);

    void sync();

    QPushButton& sendFeedback() const { return *sendFeedback_; }
    QPushButton& openSetupGuide() const { return *openSetupGuide_; }
    FAQView& faq() const { return *faq_; }
    PlainLabel& versionLine() const { return *version_; }

private:
    WynfoldModel& model_;
    QPushButton* sendFeedback_;
    QPushButton* openSetupGuide_;
    FAQView* faq_;
    PlainLabel* version_;
};

} // namespace wynfold::ui
