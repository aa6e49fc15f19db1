// An Activity row offscreen: a restore's row, which opens its details, keeps its title and time
// where a plain row has them.
#include "WynfoldUI/Activity/ActivityRow.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// Matches the full text and returns the first such label. It throws when there is none, so the
// test fails with the text it looked for instead of using a null pointer.
QLabel& labelSaying(QWidget& row, const QString& text) {
    for (auto* label : row.findChildren<QLabel*>())
        if (label->text() == text)
            return *label;
    throw std::runtime_error("no label says " + text.toStdString());
}

TEST(ActivityRows, TitlesAndTimesLineUpWhetherARowOpensMoreOrNot) {
    QWidget list;
    auto* column = new QVBoxLayout(&list);
    // Both rows belong to the list, which deletes them. Their callback does nothing, since only
    // positions are tested.
    auto* plain = new ActivityRow([](auto) {}, &list);
    auto* restore = new ActivityRow([](auto) {}, &list);
    column->addWidget(plain);
    column->addWidget(restore);
    plain->present({.symbol = "info.circle",
                    .title = "Editor recovered",
                    .time = "13:03:05",
                    .detail = "Its existing window reached the saved layout."});
    restore->present({.symbol = "checkmark.circle.fill",
                      .title = "Restore finished: Studio",
                      .titleOpensDetails = true,
                      .time = "13:03:06",
                      .detail = "1 restored"});
    list.resize(800, 200);
    // Positions mean nothing until the layout has run, so the window is shown and its events
    // handled before any label is measured.
    list.show();
    QApplication::processEvents();

    // Labels may sit at different depths inside a row; mapping them to the list makes their
    // positions comparable.
    const auto at = [&list](QLabel& label) { return label.mapTo(&list, QPoint(0, 0)); };
    auto& plainTitle = labelSaying(*plain, "Editor recovered");
    auto& restoreTitle = labelSaying(*restore, "Restore finished: Studio");
    auto& plainTime = labelSaying(*plain, "13:03:05");
    auto& restoreTime = labelSaying(*restore, "13:03:06");
    EXPECT_EQ(at(restoreTitle).x(), at(plainTitle).x());
    // Right edges are compared because the two times need not be equally wide.
    EXPECT_EQ(at(restoreTime).x() + restoreTime.width(), at(plainTime).x() + plainTime.width())
        << "the times end in one column";
    // Subtracting each row's own position leaves the title's height within the row.
    EXPECT_EQ(at(restoreTitle).y() - restore->y(), at(plainTitle).y() - plain->y())
        << "the title sits as high in its row";
    EXPECT_EQ(restoreTitle.height(), plainTitle.height()) << "and its text is not centred lower";
    EXPECT_EQ(at(restoreTime).y() - restore->y(), at(plainTime).y() - plain->y());
}

} // namespace
} // namespace wynfold::ui
