/*
 * Draws the row that expands and collapses a card's details, and describes it to assistive tools.
 * The button is checkable, and its checked state picks the chevron. Because the row paints its own
 * title, an accessibility object supplies the expanded or collapsed state and the press action.
 * The constructor registers the factory for that object, and each toggle also announces the change
 * as an event.
 */
#include "WynfoldUI/Setups/SetupDetailsToggle.h"

#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace wynfold::ui {
namespace {

constexpr int chevronSize = 11;
constexpr int gap = 7;
// A lower limit for the height; a font whose lines are higher makes the row grow in `sizeHint`.
constexpr int rowHeight = 28; // at least

// Drawn by the toggle itself: a button's own text would read "&" as a shortcut mark.
QString title() {
    return QStringLiteral("Apps & destinations");
}

// What a screen reader finds: a button named after the row whose value says whether the details
// show, and which a press expands or collapses.
class ToggleAccessibility final : public QAccessibleWidget {
public:
    explicit ToggleAccessibility(SetupDetailsToggle* toggle)
        : QAccessibleWidget(toggle, QAccessible::Button) {}

    // Just the value is answered here; name and description come from the base class, which reads
    // what was set on the widget.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return toggle()->isExpanded() ? QStringLiteral("Expanded")
                                          : QStringLiteral("Collapsed");
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        // Starts from the base state, so flags such as focused or disabled are kept. Expanded and
        // collapsed are set as opposites, so that exactly one of them holds.
        auto state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = toggle()->isExpanded();
        state.collapsed = !toggle()->isExpanded();
        return state;
    }
    QStringList actionNames() const override {
        // Press is put before the inherited actions, such as setting the focus, to make it the
        // first one offered.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // `click` takes the same way as a mouse press: it flips the state and emits the signals,
        // and does nothing on a disabled button.
        if (action == pressAction())
            toggle()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor accepts no other kind of widget.
    SetupDetailsToggle* toggle() const { return static_cast<SetupDetailsToggle*>(widget()); }
};

// Qt offers other objects to this factory too; a null result lets it go on to other factories. Qt
// takes ownership of the object returned.
QAccessibleInterface* toggleAccessibility(const QString&, QObject* object) {
    if (auto* toggle = qobject_cast<SetupDetailsToggle*>(object))
        return new ToggleAccessibility(toggle);
    return nullptr;
}

} // namespace

SetupDetailsToggle::SetupDetailsToggle(QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setFont(calloutFont());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A static local is initialised once in the process, so a second toggle does not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(toggleAccessibility);
        return true;
    }();
    (void)installed;
    setAccessibleDescription(QStringLiteral("Show or hide the saved screens and Desktops"));
    connect(this, &QAbstractButton::toggled, this, [this] {
        // In this event the flags name what has changed, not the new values, so both are set for
        // expanding as well as collapsing. The new values are then read through `state`.
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    });
}

QSize SetupDetailsToggle::sizeHint() const {
    const QFontMetrics metrics(font());
    // A title 130 wide gives 11 + 7 + 130 = 148. The font's line height counts once it exceeds 28.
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
    // The text starts at 11 + 7 = 18 and gets the rest of the width: 282 in a row 300 wide.
    // Without the mnemonic flag `drawText` draws the "&" as it stands.
    painter.drawText(QRect(chevronSize + gap, 0, width() - chevronSize - gap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, title());
}

} // namespace wynfold::ui
