// The label "Identify screens" puts in the middle of one screen: "Screen n" and the display's
// name, white on a dark rounded panel, 320 × 140. It floats above other windows on every
// workspace, takes no focus and lets every click through to the window underneath.
#pragma once

#include "WynfoldUI/Review/ScreenLabelList.h"

#include <QWidget>

class QScreen;

namespace wynfold::ui {

class ScreenLabelWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize labelSize{320, 140};

    ScreenLabelWindow(const ScreenLabel& label, QScreen* screen);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wynfold::ui
