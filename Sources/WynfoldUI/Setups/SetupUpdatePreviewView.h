// What an update of a setup would change, before anything is written: a summary, a box with a
// row per changed app (icon, name, what changes), the number of windows the updated setup will
// hold and the apps left out of the capture.
#pragma once

#include "WynfoldCore/Comparison/SetupUpdatePreview.h"

#include <QWidget>

class QScrollArea;

namespace wynfold::ui {

class PlainLabel;

class SetupUpdatePreviewView final : public QWidget {
    Q_OBJECT

public:
    explicit SetupUpdatePreviewView(const SetupUpdatePreview& preview, QWidget* parent = nullptr);

    const PlainLabel& summary() const { return *summary_; }
    const PlainLabel& windowCount() const { return *windowCount_; }

private:
    PlainLabel* summary_;
    PlainLabel* windowCount_;
};

} // namespace wynfold::ui
