// The row at the foot of the guide: Back, "Skip setup guide", and the step's primary button.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <QWidget>

namespace wynfold::ui {

class Button;

class GuideNavigationBar final : public QWidget {
    Q_OBJECT

public:
    GuideNavigationBar(WynfoldModel& model, QWidget* parent = nullptr);

    void sync(const WynfoldModel& model);
    // Saves as the primary button would, when that button saves and may now: Return in the
    // setup's name field does what Return in the new-setup sheet does.
    void saveWhenPossible();

    Button& back() const { return *back_; }
    Button& skip() const { return *skip_; }
    Button& primary() const { return *primary_; }

private:
    void runPrimaryAction();

    WynfoldModel& model_;
    Button* back_;
    Button* skip_;
    Button* primary_;
};

} // namespace wynfold::ui
