// The segmented control over the appearance choice: "System", "Light", "Dark", with no visible
// title; assistive technologies read it as "Appearance". Choosing a segment applies at once.
#pragma once

#include "WynfoldUI/Kit/SegmentedPicker.h"

namespace wynfold::ui {

class AppearanceController;

class AppearancePicker final : public QWidget {
    Q_OBJECT

public:
    explicit AppearancePicker(AppearanceController& appearance, QWidget* parent = nullptr);

    SegmentedPicker& picker() const { return *picker_; }

private:
    void sync();

    AppearanceController& appearance_;
    SegmentedPicker* picker_;
};

} // namespace wynfold::ui
