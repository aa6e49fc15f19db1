#include "WynfoldUI/Kit/KitComboBox.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace wynfold::ui::kitComboBox {
namespace {

// A user who scrolls a dialog past a picker means the dialog, not the picker. The box would take
// the wheel event and keep it whether it changed or not: the filter hands it on unhandled, which
// Qt passes on to the box's parent.
class WheelWithoutFocus final : public QObject {
public:
    explicit WheelWithoutFocus(QComboBox& box)
        : QObject(&box)
        , box_(box) {
        box.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel || box_.hasFocus())
            return false;
        event->ignore();
        return true;
    }

private:
    QComboBox& box_;
};

} // namespace

QRect subControlRect(const QRect& frame, QStyle::SubControl control) {
    switch (control) {
    case QStyle::SC_ComboBoxArrow:
        return {frame.right() + 1 - arrowWidth, frame.top(), arrowWidth, frame.height()};
    case QStyle::SC_ComboBoxEditField:
        return frame.adjusted(leadingPadding, 0, -arrowWidth, 0);
    default:
        return frame;
    }
}

QSize sizeFromContents(const QSize& contents) {
    return {contents.width() + leadingPadding + arrowWidth, std::max(height, contents.height())};
}

void paint(QPainter& painter, const QStyleOptionComboBox& option, const WynfoldTheme& theme) {
    const auto colors = ControlColors::of(theme);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool pressed = option.state & QStyle::State_On;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(!enabled  ? colors.disabledFill
                     : pressed ? colors.fillPressed
                     : hovered ? colors.fillHovered
                               : colors.fill);
    painter.drawRoundedRect(frame, radius, radius);
    const auto arrow = subControlRect(option.rect, QStyle::SC_ComboBoxArrow);
    constexpr int chevron = 12;
    const auto image =
        symbolPixmap("chevron.down", enabled ? theme.secondary : colors.disabledLabel, chevron,
                     painter.device()->devicePixelRatioF());
    painter.drawPixmap(arrow.left() + (arrow.width() - chevron) / 2 - 2,
                       arrow.top() + (arrow.height() - chevron) / 2, image);
    painter.restore();
}

void takeWheelOnlyWithFocus(QComboBox& box) {
    if (box.property("wynfoldWheelWithFocus").toBool())
        return;
    box.setProperty("wynfoldWheelWithFocus", true);
    new WheelWithoutFocus(box);
    if (box.focusPolicy() == Qt::WheelFocus)
        box.setFocusPolicy(Qt::StrongFocus);
}

void polishList(QComboBox& box) {
    auto* list = box.view();
    if (!list || list->property("wynfoldMenuFace").toBool())
        return;
    list->setProperty("wynfoldMenuFace", true);
    // Qt gives the list's popup the palette of a menu, whose face is the page's colour; the rows
    // stand on the menus' own face. The list's own colours would pin its palette to one
    // appearance: the box's palette tells which one shows.
    followTheme(&box, [list](const WynfoldTheme& theme) {
        const auto face = ControlColors::of(theme).menu;
        setColor(list, QPalette::Base, face);
        setColor(list, QPalette::Window, face);
    });
}

} // namespace wynfold::ui::kitComboBox
