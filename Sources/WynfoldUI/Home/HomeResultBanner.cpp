/*
 * Shows one restore result as a status symbol, a title and a row of category links, and turns
 * clicks into calls on the two Actions callbacks. The constructor builds the fixed parts once;
 * present() stores the result, updates the symbol and title, and builds the links anew. Click
 * handlers read result_ when clicked rather than holding a copy, so they report what is on
 * display.
 */
#include "WynfoldUI/Home/HomeResultBanner.h"

#include "WynfoldUI/Home/HomeButton.h"
#include "WynfoldUI/Home/SymbolView.h"
#include "WynfoldUI/Kit/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

HomePanel::Look bannerLook() {
    return {.fill = [](const WynfoldTheme& theme) { return theme.surface; },
            .border = [](const WynfoldTheme& theme) { return faded(theme.line, 0.6); }};
}

QColor primary(const WynfoldTheme& theme) {
    return theme.primary;
}

} // namespace

// The links_ field is declared before linksRow_, so the widget exists by the time the layout is
// installed on it; keep that order in the header.
HomeResultBanner::HomeResultBanner(Actions actions, QWidget* parent)
    : HomePanel(bannerLook(), 0, parent)
    , actions_(std::move(actions))
    , status_(new SymbolView("checkmark.circle", 18, secondaryColor, this))
    , links_(new QWidget(this))
    , linksRow_(new QHBoxLayout(links_)) {
    content()->setContentsMargins(18, 14, 14, 14);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    content()->addLayout(row);
    row->addWidget(status_, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    title_ = new HomeButton("",
                            {.look = HomeButton::Look::plain,
                             .symbol = "chevron.right",
                             .symbolSide = HomeButton::SymbolSide::trailing,
                             .plainColor = primary,
                             .font = calloutFont(QFont::DemiBold)},
                            this);
    title_->setToolTip(QStringLiteral("View restore details"));
    // Before the first present() there is no result and a click does nothing. The nullopt asks for
    // the details of every window instead of one category.
    connect(title_, &QPushButton::clicked, this, [this] {
        if (result_)
            actions_.details(*result_, std::nullopt);
    });
    column->addWidget(title_, 0, Qt::AlignLeft);
    linksRow_->setContentsMargins(0, 0, 0, 0);
    linksRow_->setSpacing(12);
    column->addWidget(links_);
    row->addLayout(column, 1);

    auto* dismiss = new HomeButton("", {.look = HomeButton::Look::plain, .symbol = "xmark"}, this);
    dismiss->setAccessibleName(QStringLiteral("Dismiss restore result"));
    dismiss->setToolTip(QStringLiteral("Dismiss restore result"));
    // Dismissing only calls back: this handler neither hides the banner nor clears result_.
    connect(dismiss, &QPushButton::clicked, this, [this] { actions_.dismiss(); });
    row->addWidget(dismiss, 0, Qt::AlignTop);
}

void HomeResultBanner::present(const RestoreResult& result) {
    // An equal result leaves the existing links alone. The first call gets past this, since an
    // empty optional never equals a value.
    if (result_ == result)
        return;
    result_ = result;
    const bool complete = result.isComplete();
    status_->setSymbol(
        complete ? "checkmark.circle" : "info.circle",
        [complete](const WynfoldTheme& theme) { return complete ? theme.mint : theme.accent; });
    title_->setText(qt(result.title()));
    title_->updateGeometry();
    // takeAt() hands over only the layout item, so the button has to be deleted separately. The
    // trailing stretch comes out here too; its widget is null, which delete accepts.
    while (auto* item = linksRow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto category : allRestoreResultCategories) {
        const auto count = result.count(category);
        // Counts of 3, 0 and 1 give two links, reading 3 and 1.
        if (count <= 0)
            continue;
        const auto name = qt(label(category)).toLower();
        auto* link = new HomeButton(
            utf8(QString::number(count) + " " + name),
            {.look = HomeButton::Look::plain, .font = captionFont(), .underlined = true}, links_);
        link->setToolTip(QStringLiteral("See %1 windows").arg(name).toHtmlEscaped());
        // Dereferencing result_ needs no check, because links are created only after present() has
        // set it.
        connect(link, &QPushButton::clicked, this,
                [this, category] { actions_.details(*result_, category); });
        linksRow_->addWidget(link);
    }
    linksRow_->addStretch();
}

std::vector<HomeButton*> HomeResultBanner::links() const {
    std::vector<HomeButton*> found;
    // The stretch at the end of the row has no widget, so the cast yields null and skips it.
    for (int index = 0; index < linksRow_->count(); ++index)
        if (auto* link = qobject_cast<HomeButton*>(linksRow_->itemAt(index)->widget()))
            found.push_back(link);
    return found;
}

} // namespace wynfold::ui
