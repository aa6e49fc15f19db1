// The Kit's list of rows that a delegate paints: no frame, no selection, no typing to search,
// scrolled by pixel as far as a wheel step moves any other scrolling column of the app. The
// keyboard goes from stop to stop, passing rows that are no stop (a group's header, an entry
// with nothing to open): the arrow keys and Tab to the next or the previous one, Home and End to
// the first and the last, and Tab leaves the list past either end.
#pragma once

#include <QListView>

namespace wynfold::ui {

class RowListView : public QListView {
    Q_OBJECT

public:
    explicit RowListView(QWidget* parent = nullptr);

    void keyboardSearch(const QString&) override {}

protected:
    // Whether the keyboard stops on the row.
    virtual bool isStop(const QModelIndex& index) const = 0;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // The next stop from `row` in `step`s, or an invalid index past either end.
    QModelIndex nextStop(int row, int step) const;
};

} // namespace wynfold::ui
