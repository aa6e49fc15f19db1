#include "WynfoldUI/Kit/PlainLabel.h"

#include "WynfoldUI/Kit/QtText.h"

#include <QTextDocument>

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
    // A tooltip is shown as markup only when Qt takes it for markup. Text it would take for
    // plain text is shown literally as it is ("Tom & Jerry"); text it would read as markup
    // ("<b>…") goes in as escaped markup, which shows the same characters. Markup collapses
    // runs of spaces, so the escaped text keeps its own, yet still wraps where a long title must.
    const auto plain = qt(text);
    if (!Qt::mightBeRichText(plain))
        return plain;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + plain.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace wynfold::ui
