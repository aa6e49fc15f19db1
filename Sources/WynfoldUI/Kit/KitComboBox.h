// The kit's combo box, as the app's style draws it: the shape and face of a bordered button,
// with a chevron at its trailing edge, so pickers sit beside the rounded fields and buttons.
#pragma once

#include <QRect>
#include <QSize>
#include <QStyle>

class QComboBox;
class QPainter;
class QStyleOptionComboBox;

namespace wynfold::ui {

struct WynfoldTheme;

namespace kitComboBox {

constexpr int height = 30; // a regular button's height
constexpr int leadingPadding = 12;
constexpr int arrowWidth = 28;
constexpr double radius = 7; // a button's

QRect subControlRect(const QRect& frame, QStyle::SubControl control);
QSize sizeFromContents(const QSize& contents);
void paint(QPainter& painter, const QStyleOptionComboBox& option, const WynfoldTheme& theme);
// The list the box opens takes the menus' face, whatever the page's colours are.
void polishList(QComboBox& box);
// The wheel changes the box's choice only while the box has the keyboard focus, and gives it no
// focus; otherwise the wheel scrolls the page or dialog the box stands in.
void takeWheelOnlyWithFocus(QComboBox& box);

} // namespace kitComboBox
} // namespace wynfold::ui
