// The small indicators as they are drawn, read from their pixels in both appearances: a
// disclosure's chevron, the Windows list's choice circle and a disabled filled button's edge each
// reach 3:1 against what they stand on. A hairline symbol or a faded fill reads far fainter than
// its nominal colour, which the colour pairs of the contrast test cannot see.
#include "Kit/Contrast.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Windows/WindowListDelegate.h"
#include "WynfoldUI/Windows/WindowListModel.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using contrastMeasure::control;
using contrastMeasure::drawnContrast;

const char* nameOf(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? "dark" : "light";
}

// `widget` in `scheme`, drawn with its children on `ground`.
QImage drawn(QWidget& widget, ColorScheme scheme, const QColor& ground) {
    widget.setPalette(paletteFor(scheme));
    widget.ensurePolished();
    widget.resize(widget.sizeHint());
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(ground);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(DrawnContrast, ADisclosuresChevron) {
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto theme = WynfoldTheme::of(scheme);
        for (const auto& ground : {theme.background, theme.surface}) {
            // Without a title only the chevron is drawn.
            DisclosureHeader header("", nullptr);
            const auto image = drawn(header, scheme, ground);
            EXPECT_GE(drawnContrast(image, ground, image.rect()), control)
                << nameOf(scheme) << " on " << ground.name().toStdString();
        }
    }
}

TEST(DrawnContrast, AnUnchosenWindowsChoiceCircle) {
    WindowListModel model;
    model.present({{.id = "org.example.Editor",
                    .appName = "Editor",
                    .windowCount = "1 window",
                    .rows = {{.id = 7, .title = "notes.md", .location = "Desktop 1"}}}});
    WindowListDelegate delegate(nullptr, [](const std::string&, int) { return QPixmap(); });
    const auto row = model.index(1, 0);
    ASSERT_EQ(model.kind(1), WindowListModel::Kind::row);
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto ground = WynfoldTheme::of(scheme).background;
        QImage image(360, delegate.rowHeight(), QImage::Format_RGB32);
        image.fill(ground);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette = paletteFor(scheme);
        option.state = QStyle::State_Enabled;
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, row);
        }
        // The circle stands alone at the row's trailing end.
        const QRect mark(image.width() - 40, 0, 40, image.height());
        EXPECT_GE(drawnContrast(image, ground, mark), control) << nameOf(scheme);
    }
}

TEST(DrawnContrast, ADisabledFilledButtonsEdge) {
    for (const auto role : {Button::Role::prominent, Button::Role::destructive})
        for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
            const auto theme = WynfoldTheme::of(scheme);
            for (const auto& ground : {theme.background, theme.surface}) {
                Button button("Save setup", {.role = role});
                button.setEnabled(false);
                const auto image = drawn(button, scheme, ground);
                // The button's outermost pixels along its straight sides, clear of the corners
                // and of the label.
                const int corner = 10;
                const QRect edges[] = {{corner, 0, image.width() - 2 * corner, 1},
                                       {corner, image.height() - 1, image.width() - 2 * corner, 1},
                                       {0, corner, 1, image.height() - 2 * corner},
                                       {image.width() - 1, corner, 1, image.height() - 2 * corner}};
                for (const auto& edge : edges)
                    EXPECT_GE(drawnContrast(image, ground, edge), control)
                        << nameOf(scheme) << " on " << ground.name().toStdString();
            }
        }
}

} // namespace
} // namespace wynfold::ui
