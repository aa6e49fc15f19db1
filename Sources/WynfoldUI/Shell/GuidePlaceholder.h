// What the main window shows while the setup guide is open, until the guide's own pages come:
// the mark, a welcome, and the way to skip the guide or open Settings.
#pragma once

#include <QWidget>

class QPushButton;

namespace wynfold::ui {

class ShellActions;

class GuidePlaceholder final : public QWidget {
    Q_OBJECT

public:
    GuidePlaceholder(ShellActions& actions, QWidget* parent = nullptr);

    QPushButton* skip() const { return skip_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* skip_;
};

} // namespace wynfold::ui
