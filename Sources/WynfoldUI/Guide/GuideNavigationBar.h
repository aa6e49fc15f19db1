// The row at the foot of the guide: Back, "Skip setup guide", and the step's primary button.
// None has a key of its own, and Return in the save page's name field saves nothing: the guide's
// setup is saved by its button alone.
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
