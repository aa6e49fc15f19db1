// The guide's sidebar: the brand and the three step rows, each marked done, current or
// upcoming. Rows show where the user is; they do not respond to clicks.
#pragma once

#include "WynfoldCore/Guide/OnboardingStep.h"

#include <QWidget>

namespace wynfold::ui {

class GuideStepMarker;

class GuideSidebar final : public QWidget {
    Q_OBJECT

public:
    explicit GuideSidebar(QWidget* parent = nullptr);

    void sync(OnboardingStep step);

    // The row at `position`, with its accessible name.
    QWidget& row(int position) const { return *rows_.at(static_cast<std::size_t>(position)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QWidget*> rows_;
    std::vector<GuideStepMarker*> markers_;
};

} // namespace wynfold::ui
