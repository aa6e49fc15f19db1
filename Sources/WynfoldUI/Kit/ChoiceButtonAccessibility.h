// What a screen reader finds of a button that stands for one of several choices (a sidebar page,
// a Settings section): a button named after its choice, which it takes when pressed, and which is
// selectable and selected while its choice is the one shown; a tint alone would not tell.
#pragma once

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace wynfold::ui {

template <typename ChoiceButton> class ChoiceButtonAccessibility final : public QAccessibleWidget {
public:
    explicit ChoiceButtonAccessibility(ChoiceButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    // Installs the factory for `ChoiceButton`, which tells `isSelected()`, once; a button calls
    // it first thing in its constructor. Qt keeps the first interface it makes for a widget, and
    // naming the button makes one: a button named before the factory was there would stay a
    // plain button to a screen reader, never selected.
    static void installFactory() {
        static const bool installed = [] {
            QAccessible::installFactory(create);
            return true;
        }();
        (void)installed;
    }

    QAccessible::State state() const override {
        auto state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = button()->isSelected();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    static QAccessibleInterface* create(const QString&, QObject* object) {
        if (auto* button = qobject_cast<ChoiceButton*>(object))
            return new ChoiceButtonAccessibility(button);
        return nullptr;
    }

    ChoiceButton* button() const { return static_cast<ChoiceButton*>(widget()); }
};

} // namespace wynfold::ui
