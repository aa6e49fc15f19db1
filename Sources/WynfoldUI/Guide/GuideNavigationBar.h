// The row at the foot of the guide: Back, "Skip setup guide", and the step's primary button.
#pragma once

#include <QWidget>

class QPushButton;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class ProminentButton;

class GuideNavigationBar final : public QWidget {
    Q_OBJECT

public:
    GuideNavigationBar(WynfoldModel& model, QWidget* parent = nullptr);

    void sync();

    QPushButton& back() const { return *back_; }
    QPushButton& skip() const { return *skip_; }
    ProminentButton& primary() const { return *primary_; }

private:
    void runPrimaryAction();

    WynfoldModel& model_;
    QPushButton* back_;
    QPushButton* skip_;
    ProminentButton* primary_;
};

} // namespace wynfold::ui
