/*
 * Lays out one update preview as a column: the summary, a scrolling box of changed apps, the
 * window count and a line for omitted apps. The box and the last line are left out when they have
 * nothing to list. The content is fixed at construction, so a different preview needs a new view,
 * which SetupEditor::showPreview() makes.
 */
#include "WynfoldUI/Setups/SetupUpdatePreviewView.h"

#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SymbolView.h"
#include "WynfoldUI/Setups/SetupUpdatePreviewPlan.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int iconSize = 26;

// The icon stays level with the name at the top while the details wrap below it and make the row
// taller.
QWidget* changeRow(const SetupUpdatePreview::AppChange& change, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new HomeAppIcon(change.id, iconSize, row), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout();
    text->setSpacing(4);
    text->addWidget(styledLabel(change.name, calloutFont(QFont::Medium), TextRole::primary, row));
    text->addWidget(wrappingStyledLabel(change.details(), captionFont(), TextRole::secondary, row));
    layout->addLayout(text, 1);
    return row;
}

QScrollArea* changedAppsBox(const std::vector<SetupUpdatePreview::AppChange>& apps,
                            QWidget* parent) {
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    auto* box = new Card({.fill = &WynfoldTheme::surface, .radius = 12}, {.padding = 0});
    auto* rows = box->content();
    // These margins and the gap between rows match changedAppsBoxHeight(): one app gives 72, less
    // 28 of margins leaves 44 for its row, and each further app adds 44 + 14 = 58. Change them
    // together.
    rows->setContentsMargins(14, 14, 14, 14);
    rows->setSpacing(14);
    for (const auto& change : apps)
        rows->addWidget(changeRow(change, box));
    // Takes up spare height, so that short rows stay at the top instead of spreading out.
    rows->addStretch();

    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(box);
    // Keeps the card as wide as the viewport, so details wrap; with the horizontal bar off,
    // anything wider would be cut.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Clear, so that the box's rounded corners show the sheet behind them.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Counted from the number of apps, not measured: rows that wrap beyond their share scroll.
    scroll->setFixedHeight(changedAppsBoxHeight(apps.size()));
    return scroll;
}

} // namespace

SetupUpdatePreviewView::SetupUpdatePreviewView(const SetupUpdatePreview& preview, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    summary_ = styledLabel(preview.summary(), calloutFont(QFont::Medium), TextRole::primary, this);
    column->addWidget(summary_);
    // Without this check an empty box would still stand 14 high.
    if (!preview.apps.empty()) {
        auto* changedApps = changedAppsBox(preview.apps, this);
        changedApps->setObjectName(QStringLiteral("changedApps"));
        column->addWidget(changedApps);
    }
    windowCount_ = wrappingStyledLabel(updatedWindowCountLine(preview.windowCount), captionFont(),
                                       TextRole::secondary, this);
    column->addWidget(windowCount_);
    if (const auto omitted = omittedAppsLine(preview.omittedApps)) {
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        row->addWidget(new SymbolView("info.circle", 12, &WynfoldTheme::secondary, this), 0,
                       Qt::AlignTop);
        row->addWidget(wrappingStyledLabel(*omitted, captionFont(), TextRole::secondary, this), 1);
        column->addLayout(row);
    }
}

} // namespace wynfold::ui
