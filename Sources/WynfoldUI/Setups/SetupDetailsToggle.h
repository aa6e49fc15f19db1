// "Apps & destinations": the row that shows or hides a setup card's saved workspace, a chevron
// that points right while closed and down while open, and the whole row answers clicks. A
// screen reader hears the name its card gives it, "Expanded" or "Collapsed" as its value, and its
// hint.
#pragma once

#include <QAbstractButton>

namespace wynfold::ui {

class SetupDetailsToggle final : public QAbstractButton {
    Q_OBJECT

public:
    explicit SetupDetailsToggle(QWidget* parent = nullptr);

    bool isExpanded() const { return isChecked(); }
    void setExpanded(bool expanded) { setChecked(expanded); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wynfold::ui
