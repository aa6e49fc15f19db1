#include "WynfoldUI/Windows/SearchField.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/RoundedFill.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace wynfold::ui {

SearchField::SearchField(const QString& placeholder, QWidget* parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    auto* glass = new QLabel(this);
    glass->setFixedSize(14, 14);
    row->addWidget(glass);
    edit_->setFrame(false);
    edit_->setFont(systemFont(12));
    edit_->setPlaceholderText(placeholder);
    edit_->setAccessibleName(placeholder);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    row->addWidget(edit_, 1);
    followTheme(this, [this, glass](const WynfoldTheme& theme) {
        glass->setPixmap(symbolPixmap("magnifyingglass", theme.tertiary, 14, devicePixelRatioF()));
        // The field's own background is the rounded shape behind it.
        setColor(edit_, QPalette::Base, Qt::transparent);
    });
}

void SearchField::paintEvent(QPaintEvent*) {
    fillRoundedShape(*this, WynfoldTheme::of(palette()).field, 8);
}

} // namespace wynfold::ui
