// The rounded container the pages group their content in: surface colour, a hairline outline
// and even padding around a vertical layout.
#pragma once

#include <QFrame>

class QVBoxLayout;

namespace wynfold::ui {

class Card final : public QFrame {
    Q_OBJECT

public:
    explicit Card(QWidget* parent = nullptr, int padding = 18, int radius = 14);

    // Where the card's content goes.
    QVBoxLayout* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* content_;
    int radius_;
};

} // namespace wynfold::ui
