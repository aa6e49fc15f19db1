/*
 * Shows the categories of a restore result as small underlined links and reports a click through
 * the open_ callback. setResult derives the link list from the result, setLinks replaces the
 * buttons when that list differs, and the layout places them in one row or, when the width is too
 * small, in a grid. Measuring and placing share one routine, so the height a parent is told
 * matches the arrangement it gets.
 */
#include "WynfoldUI/Results/RestoreResultLinks.h"

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QAbstractButton>
#include <QLayout>
#include <QPainter>

namespace wynfold::ui {
namespace {

constexpr int rowSpacing = 12;
constexpr int columnMinimum = 145;
constexpr int gridSpacing = 8;

// A link's text in the caption style and the secondary colour, over a dotted underline. It keeps
// its natural size: never cut, never wrapped.
class ResultLink final : public QAbstractButton {
public:
    ResultLink(const RestoreResultLink& link, QWidget* parent)
        : QAbstractButton(parent) {
        setText(qt(link.title));
        setToolTip(plainToolTip(link.toolTip));
        setAccessibleName(qt(link.title));
        setFont(captionFont());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The key by which RestoreResultLinks::link finds this button again; the name and the raw
        // value must stay the same in both places.
        setProperty("category", QString::fromUtf8(rawValue(link.category).data()));
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // The extra 3 px of height make room for the underline, which paintEvent draws below the
        // baseline.
        return {metrics.horizontalAdvance(text()) + 1, metrics.height() + 3};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The colours are read from the palette at each paint, so the link needs no theme
        // subscription.
        const auto theme = WynfoldTheme::of(palette());
        QPainter painter(this);
        const QFontMetrics metrics(font());
        painter.setPen(isDown() ? theme.primary : theme.secondary);
        painter.drawText(QPoint(0, metrics.ascent()), text());
        auto underline = theme.secondary;
        underline.setAlphaF(0.5f);
        QPen dots(underline, 1, Qt::DotLine);
        painter.setPen(dots);
        // The half pixel centres the one-pixel pen on a pixel row: with an ascent of 11 the line
        // lies at 13.5 and covers the row from 13 to 14.
        const qreal y = metrics.ascent() + 2.5;
        painter.drawLine(QPointF(0, y), QPointF(metrics.horizontalAdvance(text()), y));
    }
};

// The links in one row when they fit, else in a grid of columns at least 145 px wide.
class FitOrGridLayout final : public QLayout {
public:
    explicit FitOrGridLayout(QWidget* parent)
        : QLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
    }
    // QLayout leaves the items to its subclass, so they are deleted here. The buttons themselves
    // belong to the parent widget and are not touched.
    ~FitOrGridLayout() override {
        while (auto* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        // Out of range must give null and not fail, because the loops that empty the layout call
        // takeAt(0) until they get null. itemAt gets the same effect from QList::value.
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override {
        // The preferred size is the single row; heightForWidth gives the grid's height once the
        // parent offers less width.
        return {rowWidth(), items_.isEmpty() ? 0 : rowHeight(0, count())};
    }
    QSize minimumSize() const override {
        int widest = 0;
        for (const auto* item : items_)
            widest = std::max(widest, item->sizeHint().width());
        // The narrowest useful width is that of the widest link, and the height is what the
        // arrangement takes at that width.
        return {widest, heightForWidth(widest)};
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    int rowWidth() const {
        int width = 0;
        for (const auto* item : items_)
            width += item->sizeHint().width();
        // Gaps lie between links only: three links 60 px wide need 180 + 2 * 12 = 204 px. The
        // lower bound of 0 keeps an empty layout from getting a negative gap.
        return width + rowSpacing * std::max<int>(0, count() - 1);
    }
    int rowHeight(int from, int to) const {
        int height = 0;
        for (int index = from; index < to; ++index)
            height = std::max(height, items_[index]->sizeHint().height());
        return height;
    }
    // Places the items in `rect` when `apply`; the height they take.
    int arrange(const QRect& rect, bool apply) const {
        if (items_.isEmpty())
            return 0;
        if (rowWidth() <= rect.width()) {
            int x = rect.x();
            for (auto* item : items_) {
                if (apply)
                    item->setGeometry(QRect(QPoint(x, rect.y()), item->sizeHint()));
                x += item->sizeHint().width() + rowSpacing;
            }
            return rowHeight(0, count());
        }
        // One gap is added to the width because the last column has none after it. At 298 px this
        // gives (298 + 8) / 153 = 2 columns of 145 px, at 297 px only one. Below 145 px the lower
        // bound of 1 prevents a division by zero in the next step.
        const int columns =
            std::max(1, (rect.width() + gridSpacing) / (columnMinimum + gridSpacing));
        const int columnWidth = (rect.width() - gridSpacing * (columns - 1)) / columns;
        int y = rect.y();
        for (int first = 0; first < count(); first += columns) {
            const int last = std::min(count(), first + columns);
            // With `apply` false the loop places nothing, but y still advances by each row's
            // height, so measuring follows the same steps as placing.
            for (int index = first; apply && index < last; ++index) {
                const int x = rect.x() + (index - first) * (columnWidth + gridSpacing);
                items_[index]->setGeometry(QRect(QPoint(x, y), items_[index]->sizeHint()));
            }
            y += rowHeight(first, last) + gridSpacing;
        }
        // Every row added a gap after itself, and the last one is taken off again: three rows 18
        // px high give 3 * 26 - 8 = 70.
        return y - gridSpacing - rect.y();
    }

    QList<QLayoutItem*> items_;
};

} // namespace

RestoreResultLinks::RestoreResultLinks(Open open, QWidget* parent)
    : QWidget(parent)
    , open_(std::move(open)) {
    new FitOrGridLayout(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Two checks avoid needless rebuilding: an equal result stops here, and a different result that
// leads to the same links stops in setLinks, so the existing buttons stay in place.
void RestoreResultLinks::setResult(const RestoreResult& result) {
    if (result_ == result)
        return;
    result_ = result;
    setLinks(restoreResultLinks(result));
}

void RestoreResultLinks::setLinks(std::vector<RestoreResultLink> links) {
    if (links == links_)
        return;
    links_ = std::move(links);
    while (auto* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& link : links_) {
        auto* button = new ResultLink(link, this);
        // The category is captured by value because `link` refers into links_, which the next
        // setLinks replaces.
        connect(button, &QAbstractButton::clicked, this,
                [this, category = link.category] { open_(category); });
        layout()->addWidget(button);
    }
    updateGeometry();
}

// Returns null for a category that has no link at present, such as one with a count of zero. The
// search goes by base class and property, since ResultLink is private to this source and declares
// no meta-object of its own.
QWidget* RestoreResultLinks::link(RestoreResultCategory category) const {
    const auto name = QString::fromUtf8(rawValue(category).data());
    for (auto* child : findChildren<QAbstractButton*>())
        if (child->property("category").toString() == name)
            return child;
    return nullptr;
}

} // namespace wynfold::ui
