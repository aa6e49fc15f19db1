// "Identify screens": a label on every connected screen for 3 seconds, numbered in the order of
// the model's displays. A new call replaces the labels of the last one at once; `cancel` and
// the end of the object remove them.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Review/ScreenLabelList.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

namespace wynfold::ui {

class ScreenLabelWindow;

class ScreenIdentification final : public QObject {
    Q_OBJECT

public:
    static constexpr double shownSeconds = 3;

    ScreenIdentification(WynfoldModel& model, QObject* parent = nullptr);
    ~ScreenIdentification() override;

    // Takes the label list from the model's displays now and opens a label on each Qt screen
    // whose display is on it.
    void identifyScreens();
    // Closes the labels at once.
    void cancel();
    // The labels on screen, in the order of Qt's screens.
    std::vector<ScreenLabelWindow*> labels() const;

private:
    WynfoldModel& model_;
    std::vector<QPointer<ScreenLabelWindow>> windows_;
    std::optional<platform::MonotonicClock::TimerID> timer_;
};

} // namespace wynfold::ui
