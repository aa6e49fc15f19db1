/*
 * Stacks a symbol, a title and a description in one column between two stretches that centre them
 * vertically. The texts go straight to their labels, while the symbol's name is kept so that the
 * followTheme callback can draw it again in the current secondary colour. Headers and actions join
 * the same column, placed relative to the image and to the closing stretch.
 */
#include "WynfoldUI/Kit/EmptyContentView.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int symbolSize = 40;

} // namespace

EmptyContentView::EmptyContentView(QWidget* parent)
    : QWidget(parent)
    , column_(new QVBoxLayout(this))
    , image_(new QLabel(this))
    , title_(new PlainLabel(this))
    , description_(new PlainLabel(this)) {
    auto* column = column_;
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(8);
    column->addStretch();
    image_->setAlignment(Qt::AlignCenter);
    column->addWidget(image_);
    column->addSpacing(4);
    title_->setFont(systemFont(17, QFont::DemiBold));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    column->addWidget(title_);
    description_->setFont(systemFont(12));
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    useSecondaryText(description_);
    column->addWidget(description_);
    column->addStretch();
    followTheme(this, [this](const WynfoldTheme&) { drawSymbol(); });
}

void EmptyContentView::present(const EmptyContent& content) {
    title_->setText(content.title);
    description_->setText(content.description);
    // The picture depends on the symbol and the theme, not on the texts, so an unchanged symbol
    // needs no new drawing.
    if (content.symbol == symbol_)
        return;
    symbol_ = content.symbol;
    drawSymbol();
}

void EmptyContentView::setHeader(QWidget* header) {
    // The image is hidden but stays in the column, so its index still marks where the header goes.
    image_->hide();
    column_->insertWidget(column_->indexOf(image_), header, 0, Qt::AlignHCenter);
}

// Without a header the column starts with six items, spacing and stretches included: the first
// action lands at index 5, the next at 6.
void EmptyContentView::addAction(QWidget* action) {
    // Before the closing stretch, which keeps the group centred.
    column_->insertWidget(column_->count() - 1, action, 0, Qt::AlignHCenter);
}

void EmptyContentView::setTitleFont(const QFont& font) {
    title_->setFont(font);
}

void EmptyContentView::setSpacing(int spacing) {
    column_->setSpacing(spacing);
}

std::string EmptyContentView::title() const {
    return utf8(title_->text());
}

std::string EmptyContentView::description() const {
    return utf8(description_->text());
}

void EmptyContentView::drawSymbol() {
    // A theme callback may come before present() has named a symbol.
    if (symbol_.empty())
        return;
    image_->setPixmap(symbolPixmap(symbol_, WynfoldTheme::of(palette()).secondary, symbolSize,
                                   devicePixelRatioF()));
}

} // namespace wynfold::ui
