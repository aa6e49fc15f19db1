/*
 * Shows result links as real buttons and reports a click on one by its category. setResult() works
 * out the links and hands them to setLinks(), which replaces the buttons only when the list has
 * changed. The buttons sit in a private layout that takes its sizes and positions from
 * placeResultLinks(), so measuring and placing follow the same rules. A button's look and size
 * likewise come from the shared link drawing functions.
 */
#include "WynfoldUI/Parts/RestoreResultLinks.h"

#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/ResultLinkDrawing.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

namespace wynfold::ui {
namespace {

// One link as a button. Its size is fixed to that of its text, so the layout positions it but
// never stretches or cuts it.
class ResultLink final : public QAbstractButton {
public:
    ResultLink(const RestoreResultLink& link, QWidget* parent)
        : QAbstractButton(parent) {
        setText(qt(link.title));
        setToolTip(plainToolTip(link.toolTip));
        setAccessibleName(qt(link.title));
        setFont(resultLinkFont());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The category's raw value is stored as a property so that RestoreResultLinks::link() can
        // find the button without knowing this class.
        setProperty("category", QString::fromUtf8(rawValue(link.category).data()));
        // Its letters run to its edge: the ring stands clear of them, as a link button's does.
        setFocusRingRadius(*this, 2);
        setFocusRingPadding(*this, QSize(3, 1));
    }

    QSize sizeHint() const override { return resultLinkSize(text()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Enter follows a focused link, as Space presses it.
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier, which is masked out so that it counts as
        // plain Enter. With Ctrl, Shift or another modifier the key goes to the base class.
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawResultLink(painter, QPoint(0, 0), text(), isDown(), WynfoldTheme::of(palette()));
    }
};

// The links in one row when they fit, else in a grid of columns.
class FitOrGridLayout final : public QLayout {
public:
    explicit FitOrGridLayout(QWidget* parent)
        : QLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
    }
    // A layout owns its items, so they are deleted here. Their widgets are not: those are children
    // of the parent widget.
    ~FitOrGridLayout() override {
        while (auto* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // The height depends on the width, since a narrower area means fewer columns and more rows.
    // The rectangle's own height of 0 plays no part in the placing.
    int heightForWidth(int width) const override {
        return placeResultLinks(sizes(), QRect(0, 0, width, 0)).height;
    }
    QSize sizeHint() const override {
        // An area of the largest width a widget can have makes the links take one row.
        // QRect::right() is the last pixel inside, hence the 1: links 60 and 80 px wide end at 60
        // + 12 + 80 - 1 = 151, so the width is 152.
        const auto inOneRow = placeResultLinks(sizes(), QRect(0, 0, QWIDGETSIZE_MAX, 0));
        return {inOneRow.links.empty() ? 0 : inOneRow.links.back().right() + 1, inOneRow.height};
    }
    // The narrowest useful width is that of the widest link, as links are not cut; the height is
    // what the links take at that width.
    QSize minimumSize() const override {
        int widest = 0;
        for (const auto* item : items_)
            widest = std::max(widest, item->sizeHint().width());
        return {widest, heightForWidth(widest)};
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        const auto places = placeResultLinks(sizes(), rect);
        // placeResultLinks() returns one rectangle per size in the same order, so item and
        // rectangle share an index.
        for (qsizetype index = 0; index < items_.size(); ++index)
            items_[index]->setGeometry(places.links[static_cast<std::size_t>(index)]);
    }

private:
    std::vector<QSize> sizes() const {
        std::vector<QSize> found;
        for (const auto* item : items_)
            found.push_back(item->sizeHint());
        return found;
    }

    QList<QLayoutItem*> items_;
};

} // namespace

RestoreResultLinks::RestoreResultLinks(Open open, QWidget* parent, Keyboard keyboard)
    : QWidget(parent)
    , open_(std::move(open))
    , keyboard_(keyboard) {
    // Constructing the layout with this widget as parent installs it, which the later layout()
    // calls rely on.
    new FitOrGridLayout(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the surrounding layout would not ask for a height that suits the width,
    // and links wrapped into several rows could lack room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RestoreResultLinks::setResult(const RestoreResult& result) {
    if (result_ == result)
        return;
    result_ = result;
    setLinks(restoreResultLinks(result));
}

void RestoreResultLinks::setLinks(std::vector<RestoreResultLink> links) {
    // Different results can give equal links, for instance when only the setup's name differs. The
    // buttons then stay, and with them the keyboard focus.
    if (links == links_)
        return;
    links_ = std::move(links);
    // takeAt() returns null once the layout is empty, which ends the loop. Deleting an item does
    // not delete its widget, so both are deleted, the item having left the layout first.
    while (auto* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& link : links_) {
        auto* button = new ResultLink(link, this);
        // A link the host gives the focus to is no stop of the window's own Tab order.
        if (keyboard_ == Keyboard::byHost)
            button->setFocusPolicy(Qt::NoFocus);
        // The category is captured by value because `link` refers to an element of `links_`, which
        // a later call replaces.
        connect(button, &QAbstractButton::clicked, this,
                [this, category = link.category] { open_(category); });
        layout()->addWidget(button);
    }
    updateGeometry();
}

std::vector<QAbstractButton*> RestoreResultLinks::buttons() const {
    std::vector<QAbstractButton*> found;
    // setLinks() adds nothing but ResultLink widgets to the layout, which makes the cast valid.
    for (int index = 0; index < layout()->count(); ++index)
        found.push_back(static_cast<QAbstractButton*>(layout()->itemAt(index)->widget()));
    return found;
}

// Returns null when the category has no button, as with a count of 0.
QWidget* RestoreResultLinks::link(RestoreResultCategory category) const {
    const auto name = QString::fromUtf8(rawValue(category).data());
    for (auto* child : findChildren<QAbstractButton*>())
        if (child->property("category").toString() == name)
            return child;
    return nullptr;
}

} // namespace wynfold::ui
