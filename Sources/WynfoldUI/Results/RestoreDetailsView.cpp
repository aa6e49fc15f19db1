/*
 * Builds the page for one finished restore: fixed top bar, title and filter box, and below them a
 * scrolling body that is thrown away and rebuilt for each filter change. The constructor makes the
 * fixed parts once, connects the buttons and the filter, then calls setCategory, which records the
 * category, brings the box in line and hands over to showBody. What the body contains comes from
 * the plan functions, such as restoreAppResultGroups and desktopDetailLines; the code here only
 * turns their results into widgets. The model is used for two things, going back and deciding
 * whether the report button is enabled, while the restore's data comes from the page's own
 * request_.
 */
#include "WynfoldUI/Results/RestoreDetailsView.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Results/ReportedRestoreResult.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/AccessibleLabel.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/ScrollBarGap.h"
#include "WynfoldUI/Kit/ScrollContent.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/SectionTitle.h"
#include "WynfoldUI/Results/RestoreAppResultCard.h"
#include "WynfoldUI/Results/RestoreDetailsPlan.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>

namespace wynfold::ui {
namespace {

PlainLabel* secondaryLabel(std::string_view text, const QFont& font, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    useSecondaryText(label);
    return label;
}

// A symbol in the colour of `symbolRole` beside a text, as one row.
QWidget* symbolRow(const char* symbol, int symbolSize, QWidget* text, QWidget* parent,
                   TextRole symbolRole) {
    // The row takes over `text` by reparenting it, so callers may create the label under any
    // widget first. The icon is pinned to the top, which keeps it beside the first line when the
    // text wraps to several.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* icon = new QLabel(row);
    icon->setFixedSize(symbolSize, symbolSize);
    // The callback keeps `symbol` as a bare pointer and may run again at a later theme change, so
    // the characters must outlive the icon. The callers here pass string literals, which do.
    followTheme(icon, [icon, symbol, symbolSize, symbolRole](const WynfoldTheme& theme) {
        icon->setPixmap(
            symbolPixmap(symbol, theme.text(symbolRole), symbolSize, icon->devicePixelRatioF()));
    });
    layout->addWidget(icon, 0, Qt::AlignTop);
    text->setParent(row);
    layout->addWidget(text, 1);
    return row;
}

// The Desktops the restore created and cleaned up, under a "Desktops" heading.
QWidget* desktopCard(const std::vector<std::string>& lines, QWidget* parent) {
    auto* card = new Card({.fill = &WynfoldTheme::surface, .radius = 12},
                          {.padding = 18, .spacing = 10}, parent);
    card->content()->setSpacing(8);
    auto* heading = new PlainLabel("Desktops", card);
    heading->setFont(calloutFont(QFont::Medium));
    card->content()->addWidget(
        symbolRow("rectangle.on.rectangle", 14, heading, card, TextRole::primary));
    for (const auto& line : lines)
        card->content()->addWidget(secondaryLabel(line, captionFont(), card));
    return card;
}

} // namespace

RestoreDetailsView::RestoreDetailsView(WynfoldModel& model, RestoreDetailsRequest request,
                                       AppIconSource icons, ReportProblem reportProblem,
                                       QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , request_(std::move(request))
    , icons_(std::move(icons))
    , reportProblem_(std::move(reportProblem))
    , nameOrder_(QLocale::system().name().toStdString())
    , category_(request_.category)
    , back_(new Button(
          sectionTitle(AppSection::activity),
          {.role = Button::Role::plain, .symbol = "chevron.left", .font = calloutFont()}, this))
    , report_(new Button("Report this problem", {.size = Button::Size::small, .symbol = "envelope"},
                         this))
    , filter_(new QComboBox(this)) {
    // Taken from the member because the parameter `request` was already moved from in the
    // initialiser list.
    const auto& result = request_.result;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(18);

    report_->setObjectName(QStringLiteral("reportButton"));
    auto* topBar = new QHBoxLayout();
    topBar->addWidget(back_);
    topBar->addStretch(1);
    topBar->addWidget(report_);
    page->addLayout(topBar);

    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->setSpacing(6);
    auto* title = new PlainLabel(result.title(), this);
    title->setFont(title2Font(QFont::DemiBold));
    title->setWordWrap(true);
    titles->addWidget(title);
    titles->addWidget(secondaryLabel(restoreDetailsSubtitle(result), calloutFont(), this));
    header->addLayout(titles, 1);
    // Each entry carries its category's raw value as item data, and "All windows" carries a null
    // string. setCategory builds the same string to find an entry again, so both conversions must
    // change together. QString::fromUtf8 gets only a pointer here and reads up to a terminating
    // null, which rawValue's text must therefore have.
    for (const auto& choice : restoreFilterChoices(result))
        filter_->addItem(qt(choice.title),
                         choice.category ? QString::fromUtf8(rawValue(*choice.category).data())
                                         : QString());
    filter_->setMaximumWidth(205);
    header->addWidget(filter_, 0, Qt::AlignTop);
    setAccessibleLabel(*filter_, QStringLiteral("Filter restore results"));
    page->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new ScrollContent(scroll);
    content->setAutoFillBackground(false);
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(0, 0, 0, 4);
    body_->setSpacing(12);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    keepClearOfScrollBar(*scroll, *body_);
    page->addWidget(scroll, 1);

    connect(back_, &QAbstractButton::clicked, this,
            [this] { model_.navigation().closeRestoreDetails(); });
    connect(report_, &QAbstractButton::clicked, this, [this] {
        if (reportProblem_ && model_.canShowSettings())
            reportProblem_(reportedRestoreResult(request_.result));
    });
    // Connected after the entries were added: the first addItem on an empty combo box moves the
    // current index from -1 to 0 and would otherwise start setCategory while body_ is not yet set.
    connect(filter_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto raw = filter_->itemData(index).toString().toStdString();
        setCategory(restoreResultCategoryFromRawValue(raw));
    });
    // Selects the request's category in the box and builds the body for the first time; until here
    // body_ is an empty layout.
    setCategory(category_);
    new ModelSync(model, this, [this](const WynfoldModel& model) { sync(model); });
}

// Serves both the user's choice in the box and callers from outside. The body is rebuilt even when
// the category is unchanged, so a call always leaves fresh cards and any card pointer taken from
// cards() before it is dangling.
void RestoreDetailsView::setCategory(std::optional<RestoreResultCategory> category) {
    category_ = category;
    const auto raw = category ? QString::fromUtf8(rawValue(*category).data()) : QString();
    const auto index = filter_->findData(raw);
    if (index >= 0 && index != filter_->currentIndex()) {
        // Without the blocker, setCurrentIndex would emit currentIndexChanged, enter setCategory a
        // second time and build the body twice for one change.
        const QSignalBlocker quiet(filter_);
        filter_->setCurrentIndex(index);
    }
    showBody();
}

void RestoreDetailsView::sync(const WynfoldModel& model) {
    // Read whether there is an action to report to or not: a view without one still shows the
    // button, and a sync that read nothing would never run again.
    const bool canShowSettings = model.canShowSettings();
    report_->setEnabled(reportProblem_ && canShowSettings);
}

// Empties the body and fills it again in a fixed order: preparation error, app cards or the empty
// note, Desktop section, stretch. cards_ and desktopSection_ only point at widgets that the body
// owns, so they are reset together with it.
void RestoreDetailsView::showBody() {
    // The trailing stretch is a layout item without a widget; widget() gives null for it and
    // deleting null does nothing. Deleting at once is possible because the filter box, whose
    // signal may have led here, lies outside this body.
    while (auto* item = body_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    cards_.clear();
    desktopSection_ = nullptr;
    auto* content = body_->parentWidget();
    const auto& result = request_.result;

    // Shown under every filter, since the error concerns the restore as a whole and not one
    // category.
    if (result.preparationError) {
        auto* text = secondaryLabel(*result.preparationError, calloutFont(), content);
        auto* preparationError = symbolRow("info.circle", 14, text, content, TextRole::secondary);
        preparationError->setObjectName(QStringLiteral("preparationError"));
        preparationError->setContentsMargins(0, 0, 0, 4);
        body_->addWidget(preparationError);
    }
    const auto groups = restoreAppResultGroups(result, category_, nameOrder_);
    for (const auto& group : groups) {
        auto* card = new RestoreAppResultCard(group, icons_, content);
        cards_.push_back(card);
        body_->addWidget(card);
    }
    if (groups.empty()) {
        auto* emptyNote = secondaryLabel("No windows in this category.", calloutFont(), content);
        emptyNote->setObjectName(QStringLiteral("emptyNote"));
        emptyNote->setContentsMargins(0, 8, 0, 8);
        body_->addWidget(emptyNote);
    }
    // Desktop changes belong to no result category, so they appear only with the filter at "All
    // windows". Otherwise desktopSection_ stays null, as it does when desktopDetailLines has
    // nothing to tell.
    if (!category_) {
        if (const auto lines = desktopDetailLines(result)) {
            desktopSection_ = desktopCard(*lines, content);
            body_->addWidget(desktopSection_);
        }
    }
    // Takes up the spare height, so a few cards stay at the top and are not spread over the page.
    body_->addStretch(1);
}

} // namespace wynfold::ui
