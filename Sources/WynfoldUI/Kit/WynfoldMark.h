// The brand mark: the app's icon in a square of the size the placing view chooses, or, when
// the icon cannot be loaded, a vector mark in the theme's colours. Decoration only: assistive
// technologies skip it.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QWidget>

class QPainter;

namespace wynfold::ui {

class WynfoldMark final : public QWidget {
    Q_OBJECT

public:
    explicit WynfoldMark(int size, QWidget* parent = nullptr);

    // Draws the vector mark into `square`: a rounded surface, a tilted accent ellipse and a
    // small window outline.
    static void paintVectorMark(QPainter& painter, const QRectF& square, const WynfoldTheme& theme);
    // Whether the app's icon could be loaded; read once per process.
    static bool hasIcon();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wynfold::ui
