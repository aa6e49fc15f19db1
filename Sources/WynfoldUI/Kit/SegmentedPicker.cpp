/*
 * Builds a row of checkable buttons and leaves the choice to a QButtonGroup, which is exclusive by
 * default, so checking one segment unchecks the previous one. The picker stores no index of its
 * own: the button ids are the positions in the label list, and reads and writes go through the
 * group. The picker paints the rounded field and each segment paints itself on top.
 */
#include "WynfoldUI/Kit/SegmentedPicker.h"

#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace wynfold::ui {
namespace {

class Segment final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // Replaces the style's drawing entirely, so only the checked segment gets a raised plate; the
    // others show the picker's field behind their text.
    void paintEvent(QPaintEvent*) override {
        const auto theme = WynfoldTheme::of(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            painter.setPen(QPen(theme.line, 1));
            painter.setBrush(theme.surface);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
        }
        painter.setPen(isChecked() ? theme.primary : theme.secondary);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

SegmentedPicker::SegmentedPicker(const std::vector<std::string>& labels,
                                 const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
    , group_(new QButtonGroup(this)) {
    setAccessibleName(accessibleName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    for (std::size_t index = 0; index < labels.size(); ++index) {
        auto* segment = new Segment(this);
        segment->setText(qt(labels[index]));
        segment->setCheckable(true);
        segment->setFont(systemFont(12, QFont::Medium));
        segment->setMinimumSize(72, 26);
        segment->setCursor(Qt::PointingHandCursor);
        setFocusRingRadius(*segment, 7);
        // The id is the label's position, which lets currentIndex, setCurrentIndex and label use
        // ids as indexes.
        group_->addButton(segment, static_cast<int>(index));
        row->addWidget(segment);
    }
    if (!labels.empty())
        group_->button(0)->setChecked(true);
    // idClicked comes from clicks, not from setChecked, so setCurrentIndex stays silent.
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedPicker::currentIndexChanged);
}

int SegmentedPicker::currentIndex() const {
    // Gives -1 when there are no segments, as nothing is checked then.
    return group_->checkedId();
}

void SegmentedPicker::setCurrentIndex(int index) {
    // An index without a button yields null, and the current choice stays.
    if (auto* button = group_->button(index))
        button->setChecked(true);
}

int SegmentedPicker::count() const {
    return static_cast<int>(group_->buttons().size());
}

QString SegmentedPicker::label(int index) const {
    auto* button = group_->button(index);
    return button ? button->text() : QString();
}

void SegmentedPicker::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.field);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

} // namespace wynfold::ui
