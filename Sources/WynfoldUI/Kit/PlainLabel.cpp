#include "WynfoldUI/Kit/PlainLabel.h"

#include "WynfoldUI/Kit/QtText.h"

namespace wynfold::ui {

PlainLabel::PlainLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(std::string_view text, QWidget* parent)
    : PlainLabel(parent) {
    setText(text);
}

void PlainLabel::setText(std::string_view text) {
    QLabel::setText(qt(text));
}

QString plainToolTip(std::string_view text) {
    return qt(text).toHtmlEscaped();
}

} // namespace wynfold::ui
