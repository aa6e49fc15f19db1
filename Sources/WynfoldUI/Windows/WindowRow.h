// One window in the Windows page's list: its label with a dot while it is on screen, where it
// is, and a check mark when it is the chosen window. The whole row is the button.
#pragma once

#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QAbstractButton>

namespace wynfold::ui {

class WindowRow final : public QAbstractButton {
    Q_OBJECT

public:
    explicit WindowRow(QWidget* parent = nullptr);

    void present(const WindowRowPlan& plan);
    const WindowRowPlan& plan() const { return plan_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QFont locationFont() const;

    WindowRowPlan plan_;
};

} // namespace wynfold::ui
