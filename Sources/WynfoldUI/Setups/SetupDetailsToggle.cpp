#include "WynfoldUI/Setups/SetupDetailsToggle.h"

#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QPainter>

namespace wynfold::ui {
namespace {

constexpr int chevronSize = 11;
constexpr int gap = 7;
constexpr int rowHeight = 28; // at least

// Drawn by the toggle itself: a button's own text would read "&" as a shortcut mark.
QString title() {
    return QStringLiteral("Apps & destinations");
}

} // namespace

SetupDetailsToggle::SetupDetailsToggle(QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setFont(calloutFont());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title());
    setAccessibleDescription(QStringLiteral("Show or hide the saved screens and Desktops"));
    const auto describe = [this] {
        setAccessibleName(
            text() + (isChecked() ? QStringLiteral(", Expanded") : QStringLiteral(", Collapsed")));
    };
    connect(this, &QAbstractButton::toggled, this, describe);
    describe();
}

QSize SetupDetailsToggle::sizeHint() const {
    const QFontMetrics metrics(font());
    return {chevronSize + gap + metrics.horizontalAdvance(title()),
            std::max(rowHeight, metrics.height())};
}

void SetupDetailsToggle::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    const auto chevron = symbolPixmap(isChecked() ? "chevron.down" : "chevron.right",
                                      theme.secondary, chevronSize, devicePixelRatioF());
    painter.drawPixmap(0, (height() - chevronSize) / 2, chevron);
    painter.setPen(isDown() ? theme.secondary : theme.primary);
    painter.drawText(QRect(chevronSize + gap, 0, width() - chevronSize - gap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, title());
}

} // namespace wynfold::ui
