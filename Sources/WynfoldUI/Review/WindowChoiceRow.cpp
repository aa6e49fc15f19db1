/*
 * Displays a plan in a column of labels above a picker and passes picks on, tagged with the saved
 * window's id. The widgets are created once; show() refills or hides them, so it can be called
 * again with each new plan. The row does not touch the choices itself: whoever receives the signal
 * updates them and hands back a fresh plan.
 */
#include "WynfoldUI/Review/WindowChoiceRow.h"

#include "WynfoldUI/Kit/AccessibleLabel.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Review/ReviewPicker.h"
#include "WynfoldUI/Review/ReviewTextStyles.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// Primary text keeps the colour the row gives it.
PlainLabel* rowLabel(const QFont& font, TextRole role, QWidget* parent) {
    auto* label = new PlainLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    if (role != TextRole::primary)
        useTextRole(label, role);
    return label;
}

} // namespace

// The labels and the picker are children of the row, so Qt deletes them with it.
WindowChoiceRow::WindowChoiceRow(std::uint32_t savedWindowID, QWidget* parent)
    : QFrame(parent)
    , savedWindowID_(savedWindowID)
    , appName_(rowLabel(review::calloutFont(QFont::DemiBold), TextRole::primary, this))
    , profile_(rowLabel(review::calloutFont(), TextRole::primary, this))
    , savedPlace_(rowLabel(review::captionFont(), TextRole::secondary, this))
    , hint_(rowLabel(review::captionFont(), TextRole::secondary, this))
    , picker_(new ReviewPicker("Window", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(5);
    // The order here is the order on screen. The casts give the braced list a single element type,
    // without which the loop would not compile.
    for (QWidget* item : {static_cast<QWidget*>(appName_), static_cast<QWidget*>(profile_),
                          static_cast<QWidget*>(savedPlace_), static_cast<QWidget*>(hint_),
                          static_cast<QWidget*>(picker_)})
        layout->addWidget(item);
    // The saved place takes at most two lines.
    savedPlace_->setMaximumHeight(2 * savedPlace_->fontMetrics().lineSpacing());
    connect(picker_, &ReviewPicker::picked, this,
            [this](const std::string& value) { Q_EMIT picked(savedWindowID_, value); });
}

// This name hides QWidget::show() for calls made through this class, and filling in a plan does
// not make the row itself visible.
void WindowChoiceRow::show(const WindowChoicePlan& plan) {
    appName_->setText(plan.appName);
    // A hidden label takes no room in the layout, and its text is emptied too so that nothing from
    // an earlier plan lingers.
    profile_->setVisible(plan.profileName.has_value());
    profile_->setText(plan.profileName.value_or(""));
    savedPlace_->setText(plan.savedPlace);
    hint_->setVisible(plan.hint.has_value());
    hint_->setText(plan.hint.value_or(""));
    setAccessibleLabel(*picker_, qt(plan.pickerLabel));
    // Two windows of one app share the picker's name; the saved place tells them apart.
    picker_->setAccessibleDescription(qt(plan.savedPlace));
    picker_->show(plan.options, plan.selection, plan.placeholder);
    // Disabling the row disables its child widgets as well, the picker included.
    setEnabled(plan.enabled);
}

void WindowChoiceRow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    // The colour is looked up at each paint, so a changed palette shows with the next repaint.
    painter.fillPath(shape, WynfoldTheme::of(palette()).field);
    QFrame::paintEvent(event);
}

} // namespace wynfold::ui
