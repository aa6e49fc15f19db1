#include "WynfoldUI/Kit/AccessibleLabel.h"

#include <QLabel>

namespace wynfold::ui {
namespace {

QLabel* labelOf(const QWidget& control) {
    if (!control.parentWidget())
        return nullptr;
    for (auto* label : control.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == &control)
            return label;
    return nullptr;
}

} // namespace

void setAccessibleLabel(QWidget& control, const QString& label) {
    control.setAccessibleName(label);
    // A buddy's label reads a single "&" as a mnemonic: it would drop from the name a screen
    // reader speaks and give the window a shortcut out of a screen's or an app's name.
    const auto text = QString(label).replace(u'&', QStringLiteral("&&"));
    auto* title = labelOf(control);
    if (!title) {
        title = new QLabel(control.parentWidget());
        title->setTextFormat(Qt::PlainText);
        title->setBuddy(&control);
        title->hide();
    }
    title->setText(text);
}

} // namespace wynfold::ui
