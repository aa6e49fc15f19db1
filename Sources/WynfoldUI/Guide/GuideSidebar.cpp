/*
 * Builds the guide's left column once, in the constructor: the brand, then one row per entry of
 * guideStepRows(). After that the texts stay as they are, and sync() changes only each row's
 * marker and the name a screen reader hears. Rows and markers sit in two parallel vectors, so one
 * index, the step's position, finds both. The widgets belong to their Qt parents, and the vectors
 * merely point at them.
 */
#include "WynfoldUI/Guide/GuideSidebar.h"

#include "WynfoldUI/Guide/GuideStepPlan.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldMark.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace wynfold::ui {

// The round marker of a step: a checkmark when done, else its number, tinted when current.
class GuideStepMarker final : public QWidget {
public:
    GuideStepMarker(int position, QWidget* parent)
        : QWidget(parent)
        , position_(position) {
        setFixedSize(28, 28);
    }

    // update() only schedules a repaint, so several calls in one pass of the event loop end in a
    // single paint with the last state.
    void present(StepMarker marker) {
        marker_ = marker;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The theme is read from the palette at each paint, so no colour kept here can go stale
        // when the palette changes.
        const auto theme = WynfoldTheme::of(palette());
        painter.setPen(Qt::NoPen);
        painter.setBrush(marker_ == StepMarker::current ? theme.currentStep : theme.field);
        painter.drawEllipse(rect());
        if (marker_ == StepMarker::done) {
            const auto check = symbolPixmap("checkmark", theme.mint, 14, devicePixelRatioF());
            // A 14 wide checkmark at offset 7 is centred in the 28 wide circle, since (28 - 14) /
            // 2 = 7.
            painter.drawPixmap(QPointF(7, 7), check);
            return;
        }
        painter.setPen(
            theme.text(marker_ == StepMarker::current ? TextRole::accent : TextRole::secondary));
        painter.setFont(captionFont(QFont::DemiBold));
        // Positions count from 0 and the labels from 1, so the row at position 1 shows "2".
        painter.drawText(rect(), Qt::AlignCenter, QString::number(position_ + 1));
    }

private:
    int position_;
    StepMarker marker_ = StepMarker::upcoming;
};

GuideSidebar::GuideSidebar(QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(242);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(26, 26 + 18, 26, 26);
    column->setSpacing(28);
    auto* brand = new QHBoxLayout();
    brand->setSpacing(12);
    brand->addWidget(new WynfoldMark(42, this));
    auto* name = new PlainLabel("Wynfold", this);
    name->setFont(systemFont(29, QFont::DemiBold, -1));
    brand->addWidget(name);
    brand->addStretch();
    column->addLayout(brand);
    const auto& steps = guideStepRows();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        auto* marker = new GuideStepMarker(static_cast<int>(index), row);
        // Top alignment keeps the marker beside the title when the texts wrap and the row grows
        // taller.
        layout->addWidget(marker, 0, Qt::AlignTop);
        auto* text = new QVBoxLayout();
        text->setSpacing(5);
        auto* title = new PlainLabel(steps[index].title, row);
        title->setFont(systemFont(13, QFont::DemiBold));
        title->setWordWrap(true);
        text->addWidget(title);
        auto* detail = new PlainLabel(steps[index].detail, row);
        detail->setFont(systemFont(11));
        detail->setWordWrap(true);
        useSecondaryText(detail);
        text->addWidget(detail);
        layout->addLayout(text, 1);
        row->setFocusPolicy(Qt::NoFocus);
        column->addWidget(row);
        // Both vectors must grow together here, because sync() uses one index for the two.
        rows_.push_back(row);
        markers_.push_back(marker);
    }
    column->addStretch();
}

// With the access step at position 1, row 0 becomes done, row 1 current and row 2 upcoming.
// Calling it again with the same step gives the same result.
void GuideSidebar::sync(OnboardingStep step) {
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const int position = static_cast<int>(index);
        markers_[index]->present(stepMarker(position, step));
        rows_[index]->setAccessibleName(
            QString::fromStdString(stepRowAccessibleName(position, step)));
    }
}

void GuideSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), WynfoldTheme::of(palette()).sidebar);
}

} // namespace wynfold::ui
