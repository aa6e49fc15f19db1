#include "WynfoldUI/Kit/HeadingLabel.h"

#include <QAccessibleWidget>

namespace wynfold::ui {
namespace {

// A label is static text to a screen reader; a heading is named by the text it shows.
class HeadingAccessibility final : public QAccessibleWidget {
public:
    explicit HeadingAccessibility(HeadingLabel* heading)
        : QAccessibleWidget(heading, QAccessible::Heading) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<HeadingLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* headingAccessibility(const QString&, QObject* object) {
    if (auto* heading = qobject_cast<HeadingLabel*>(object))
        return new HeadingAccessibility(heading);
    return nullptr;
}

} // namespace

HeadingLabel::HeadingLabel(std::string_view text, QWidget* parent)
    : PlainLabel(text, parent) {
    static const bool installed = [] {
        QAccessible::installFactory(headingAccessibility);
        return true;
    }();
    (void)installed;
}

} // namespace wynfold::ui
