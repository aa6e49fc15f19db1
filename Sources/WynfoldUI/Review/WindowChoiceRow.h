// One row of the review's windows section: the saved window (app, profile, saved place), a hint
// when nothing can be offered, and the window picker, on a rounded field.
#pragma once

#include "WynfoldUI/Review/WindowChoicePlan.h"

#include <QFrame>

namespace wynfold::ui {

class PlainLabel;
class ReviewPicker;

class WindowChoiceRow final : public QFrame {
    Q_OBJECT

public:
    explicit WindowChoiceRow(std::uint32_t savedWindowID, QWidget* parent = nullptr);

    std::uint32_t savedWindowID() const { return savedWindowID_; }
    void show(const WindowChoicePlan& plan);
    ReviewPicker& picker() const { return *picker_; }

Q_SIGNALS:
    // The user chose `value` in the picker ("choose", "skip" or a window number).
    void picked(std::uint32_t savedWindowID, const std::string& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t savedWindowID_;
    PlainLabel* appName_;
    PlainLabel* profile_;
    PlainLabel* savedPlace_;
    PlainLabel* hint_;
    ReviewPicker* picker_;
};

} // namespace wynfold::ui
