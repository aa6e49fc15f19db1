// The rounded container the views group their content in: a filled shape with an optional
// hairline along its edge and an optional tint that grows towards its trailing edge. It lays out
// nothing itself unless it is made with a column; a subclass may lay out its own children.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace wynfold::ui {

class Card : public QWidget {
    Q_OBJECT

public:
    // How the hairline lies along the edge.
    enum class Line {
        // Within the filled shape, its corners half a pixel tighter.
        inside,
        // Centred on the edge of a shape filled half a pixel in (the pages' outlined cards).
        centred,
    };
    struct Edge {
        ThemeColor color;
        Line line = Line::inside;
    };
    struct Look {
        ThemeColor fill;
        std::optional<Edge> edge;
        std::optional<ThemeColor> trailingTint; // from clear at the leading edge
        double radius = 14;
    };
    // The column a card's children go in: `padding` in from the edge, `spacing` apart.
    struct Column {
        int padding = 0;
        int spacing = 0;
    };

    // The pages' outlined card: the surface colour with a hairline of the line colour.
    static Look outlined(double radius);

    explicit Card(Look look, QWidget* parent = nullptr);
    Card(Look look, Column column, QWidget* parent = nullptr);

    // The card's column; only a card made with one has it.
    QVBoxLayout* content() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QVBoxLayout* content_ = nullptr;
};

} // namespace wynfold::ui
