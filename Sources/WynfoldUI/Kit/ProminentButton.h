// The one button a card leads with: filled with a tint, white label, an optional symbol at its
// trailing edge; greyed while disabled.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <string>

namespace wynfold::ui {

class ProminentButton final : public QAbstractButton {
    Q_OBJECT

public:
    ProminentButton(const QString& text, std::string trailingSymbol, QWidget* parent = nullptr);

    // The fill; the theme's `action` colour unless set.
    void setTint(const QColor& tint);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string trailingSymbol_;
    QColor tint_;
};

} // namespace wynfold::ui
