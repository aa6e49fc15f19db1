// The theme, the appearance choice, the marks and the symbols of the shared kit.
#include "WynfoldCore/Storage/DefaultsValue.h"
#include "WynfoldUI/Kit/DesktopColorScheme.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/ElidedName.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/MenuPlacement.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/ReduceMotion.h"
#include "WynfoldUI/Kit/ScrollBarGap.h"
#include "WynfoldUI/Kit/Spinner.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TrayImage.h"
#include "WynfoldUI/Kit/TrayPanelColor.h"
#include "WynfoldUI/Kit/WynfoldAppearance.h"
#include "WynfoldUI/Kit/WynfoldMark.h"

#include <QApplication>
#include <QDBusVariant>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// The hex names pin one shade for each scheme, so a change to the palette has to be made here too.
// The accent must differ between light and dark, while the action colour must be the same in both.
TEST(WynfoldTheme, AdaptiveColoursResolvePerScheme) {
    const auto light = WynfoldTheme::of(ColorScheme::light);
    const auto dark = WynfoldTheme::of(ColorScheme::dark);
    EXPECT_EQ(light.accent.name(), "#b7471b");
    EXPECT_EQ(dark.accent.name(), "#ff8c4d");
    EXPECT_EQ(light.action, dark.action) << "the action colour never switches";
    EXPECT_EQ(dark.action.name(), "#af4019");
    EXPECT_EQ(dark.background.name(), "#111317");
    EXPECT_EQ(light.sidebar.name(), "#eeefeb");
    // The tolerance is tight enough to reject an alpha rounded to eight bits: 25/255 and 26/255
    // both miss 0.1 by about 0.002, twice what is allowed.
    EXPECT_NEAR(light.line.alphaF(), 0.1, 0.001);
    // A palette has to carry enough to recover the scheme it was built for, since widgets are
    // handed a palette and not a scheme.
    EXPECT_EQ(schemeOf(paletteFor(ColorScheme::dark)), ColorScheme::dark);
    EXPECT_EQ(schemeOf(paletteFor(ColorScheme::light)), ColorScheme::light);
    // The first value belongs to light and the second to dark. 0x010203 splits into red 1, green 2
    // and blue 3, so swapped arguments or swapped channels both show.
    EXPECT_EQ(WynfoldTheme::adaptive(0x010203, 0xFFFFFF, ColorScheme::light), QColor(1, 2, 3));
}

TEST(ElidedLabel, ANameGivenItsOwnWidthStaysOnOneLine) {
    ElidedLabel label(2);
    for (const auto& font : {systemFont(19, QFont::DemiBold), systemFont(13), systemFont(11)}) {
        // One label serves all the fonts and names, so its size hint has to follow each change of
        // font and text; a width remembered from the previous pair would fail here.
        label.setFont(font);
        for (const char* name : {"Writing", "Mail and notes", "Evening", "Desk", "Studio work",
                                 "Tom & Jerry", "Wynfold", "Project board"}) {
            label.setText(name);
            // The label is asked for its height at exactly the width it asked for itself. A hint
            // even a fraction of a pixel too narrow would wrap the last word, and the height would
            // come out as more than one line spacing.
            EXPECT_EQ(label.heightForWidth(label.sizeHint().width()),
                      QFontMetrics(font).lineSpacing())
                << name << " at " << font.pixelSize() << " px";
        }
    }
}

TEST(ElidedName, AFittedTitleCutsTheNameBeforeTheWordsAroundIt) {
    const QFontMetrics metrics(systemFont(13));
    const QString name = QStringLiteral("Morning planning with the calendar, the team chat, the "
                                        "notes and every reference document open on the left");
    // The title contains the name letter for letter, which lets the cut fall inside the name and
    // spare the words after it. The "Restore stopped" case has no such match and is shortened at
    // its end instead.
    const auto title = name + QStringLiteral(" is in place");
    const int whole = metrics.horizontalAdvance(title);
    // Half of this width is too little even for the words after the name, which forces the last
    // case to give them up as well and end in a bare ellipsis.
    const int verdict = metrics.horizontalAdvance(QStringLiteral(" is in place"));
    const struct {
        const char* name;
        QString title;
        int width;
        QString starts;
        QString ends;
    } cases[] = {
        {"room for all of it", title, whole, name, " is in place"},
        {"a long name is cut, the verdict kept", title, whole / 2, "Morning planning",
         "… is in place"},
        {"no name in the title: cut at its end", "Restore stopped",
         metrics.horizontalAdvance("Restore st"), "Rest", "…"},
        {"not even the verdict fits: cut at its end", title, verdict / 2, "", "…"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // At half the full width the result must still open with "Morning planning" and close with
        // "… is in place", so the cut falls in the middle of the title. At the width of "Restore
        // st" the ellipsis needs room too, so only "Rest" is required to survive.
        const auto fitted = fittedTitle(example.title, name, metrics, example.width);
        // The ellipsis counts towards the limit: the finished text is measured again with the same
        // metrics that were used to fit it.
        EXPECT_LE(metrics.horizontalAdvance(fitted), example.width);
        EXPECT_TRUE(fitted.startsWith(example.starts)) << fitted.toStdString();
        EXPECT_TRUE(fitted.endsWith(example.ends)) << fitted.toStdString();
    }
}

TEST(WynfoldAppearance, AnythingButTheThreeTextsReadsAsSystem) {
    const struct {
        // Empty when nothing has been stored yet, which has to read the same as an explicit
        // "system".
        std::optional<DefaultsValue> stored;
        WynfoldAppearance appearance;
    } cases[] = {
        {std::nullopt, WynfoldAppearance::system},
        {DefaultsValue("system"), WynfoldAppearance::system},
        {DefaultsValue("light"), WynfoldAppearance::light},
        {DefaultsValue("dark"), WynfoldAppearance::dark},
        {DefaultsValue("Dark"), WynfoldAppearance::system},
        {DefaultsValue("darker"), WynfoldAppearance::system},
        {DefaultsValue(true), WynfoldAppearance::system},
        {DefaultsValue(2), WynfoldAppearance::system},
    };
    // The match is exact in case, length and type: "Dark", "darker", true and 2 all fall back to
    // system and raise no error.
    for (const auto& example : cases)
        EXPECT_EQ(storedAppearance(example.stored), example.appearance);
    EXPECT_EQ(label(WynfoldAppearance::system), "System");
    // The second argument is the desktop's scheme and counts only for the system choice; an
    // explicit light or dark must win over a desktop set to the opposite.
    EXPECT_EQ(colorScheme(WynfoldAppearance::system, ColorScheme::dark), ColorScheme::dark);
    EXPECT_EQ(colorScheme(WynfoldAppearance::light, ColorScheme::dark), ColorScheme::light);
    EXPECT_EQ(colorScheme(WynfoldAppearance::dark, ColorScheme::light), ColorScheme::dark);
}

TEST(DesktopColorScheme, ThePortalValueWinsOverThePalette) {
    // The values are unsigned because the type matters as well as the number: the text "dark"
    // further down gives no scheme at all.
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(1u), ColorScheme::dark);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(2u), ColorScheme::light);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(0u), std::nullopt) << "no preference";
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(QVariant::fromValue(QDBusVariant(1u))),
              ColorScheme::dark)
        << "wrapped in a variant, as older portals send it";
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(QStringLiteral("dark")), std::nullopt);
    // No portal value is handed in here, so the scheme has to come from the palette given to the
    // constructor.
    const DesktopColorScheme desktop(paletteFor(ColorScheme::dark));
    EXPECT_EQ(desktop.scheme(), ColorScheme::dark) << "the start palette's lightness without one";
}

TEST(ReduceMotion, OnlyAnAnimationsSettingTurnedOffReducesMotion) {
    // The sense is inverted: the setting says whether animations are enabled, so false from the
    // portal means true for reduced motion.
    EXPECT_EQ(ReduceMotion::fromPortalValue(false), true);
    EXPECT_EQ(ReduceMotion::fromPortalValue(true), false);
    EXPECT_EQ(ReduceMotion::fromPortalValue(QVariant::fromValue(QDBusVariant(false))), true)
        << "wrapped in a variant, as older portals send it";
    // A loose conversion would turn 0 into false and so into reduced motion. Only a real Boolean
    // may decide, and anything else has to count as no answer.
    EXPECT_EQ(ReduceMotion::fromPortalValue(0u), std::nullopt) << "not a Boolean";
    const ReduceMotion motion;
    EXPECT_FALSE(motion.isOn()) << "motion stays on until a portal says otherwise";
}

// The colour of the most opaque pixel.
QColor ink(const QImage& image) {
    // Starts at (0, 0), so the image must hold at least one pixel. The strict comparison keeps the
    // first of equally opaque pixels in row order. A fully opaque pixel shows the drawn colour
    // itself, while a soft edge may have lost precision to premultiplied alpha.
    QPoint strongest;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(image.pixel(strongest)))
                strongest = QPoint(x, y);
    return image.pixelColor(strongest);
}

// The bounding box of the pixels that are not transparent.
QRect inked(const QImage& image) {
    // The box starts null and grows by one pixel at a time, so an image without ink gives an empty
    // rectangle. Alpha of 40 or less out of 255 is taken for the faint fringe of antialiasing and
    // does not widen the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(DisclosureGroup, ALongTitleWrapsAndTheWholeHeaderToggles) {
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    auto* group = new DisclosureGroup(
        "Why does a window that was saved on the second screen sometimes come back on the first "
        "one after the screens were plugged in again?",
        &holder);
    column->addWidget(group);
    holder.resize(220, 400);
    // Showing the holder makes the layout run; before that the header's width and height would not
    // reflect the 220-pixel column.
    holder.show();
    auto& header = group->header();
    const int line = QFontMetrics(header.title().font()).height();
    EXPECT_LE(header.width(), 220) << "never wider than its column";
    EXPECT_GE(header.height(), 3 * line) << "the title takes the lines it needs";
    EXPECT_TRUE(header.title().wordWrap());

    // The spy is in place before the first click, so opening and closing must each be announced
    // exactly once, two signals in all.
    QSignalSpy toggled(group, &DisclosureGroup::expandedChanged);
    header.click();
    EXPECT_TRUE(group->isExpanded());
    header.click();
    EXPECT_FALSE(group->isExpanded());
    EXPECT_EQ(toggled.count(), 2);
}

TEST(ScrollBarGap, TheContentKeepsClearOfTheBarOnlyWhileItShows) {
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    // Needs no parent, because the scroll area takes ownership in `setWidget`.
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    // The bottom margin of 4 is there to show that only the trailing margin is changed and the
    // others are kept.
    column->setContentsMargins(0, 0, 0, 4);
    auto* block = new QWidget(content);
    column->addWidget(block);
    scroll.setWidget(content);
    keepClearOfScrollBar(scroll, *column);
    scroll.resize(300, 200);
    scroll.show();

    // The layout and then the scroll area catch up over a few rounds of events.
    const auto settle = [] {
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
    };
    // 1000 pixels cannot fit in a scroll area 200 high, so the bar appears and the right margin
    // must become the gap.
    block->setMinimumHeight(1000);
    settle();
    EXPECT_EQ(column->contentsMargins(), QMargins(0, 0, scrollBarGap, 4));
    // 50 pixels and the bottom margin of 4 fit easily, so the bar goes and the right margin must
    // return to 0. This catches a gap that is added but not taken back.
    block->setMinimumHeight(50);
    settle();
    EXPECT_EQ(column->contentsMargins(), QMargins(0, 0, 0, 4));
}

TEST(WynfoldMark, TakesItsSizeAndDrawsTheVectorMark) {
    WynfoldMark mark(40);
    EXPECT_EQ(mark.size(), QSize(40, 40));
    EXPECT_TRUE(WynfoldMark::hasIcon());

    // The format has an alpha channel and starts transparent, so that a corner left undrawn can be
    // told from one that was painted.
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const auto theme = WynfoldTheme::of(ColorScheme::dark);
    WynfoldMark::paintVectorMark(painter, QRectF(0, 0, 100, 100), theme);
    // Painting is ended before any pixel is read, so the image is complete and no longer in use by
    // the painter.
    painter.end();
    EXPECT_EQ(image.pixelColor(50, 2), theme.surface) << "the rounded square fills the mark";
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << "its corner is rounded off";
    // The ellipse's long axis rises to the right: accent ink up right, none at the same spot
    // mirrored down right.
    const auto isAccent = [&](int x, int y) {
        const auto colour = image.pixelColor(x, y);
        // Red and green may each be off by up to 40, which leaves room for antialiased edges. With
        // the dark accent #ff8c4d that means red above 215 and green between 101 and 179.
        return std::abs(colour.red() - theme.accent.red()) < 40 &&
               std::abs(colour.green() - theme.accent.green()) < 40;
    };
    // Three neighbouring points are tried, so a stroke that lands a pixel aside still passes. The
    // counterpart below is the first point mirrored about the middle row: 100 - 32 = 68.
    EXPECT_TRUE(isAccent(76, 32) || isAccent(75, 33) || isAccent(77, 31));
    EXPECT_FALSE(isAccent(76, 68));
}

TEST(Spinner, TurnsOnlyWhileItsWindowShowsAndIsNotMinimised) {
    // Built before its page is placed, as the views build theirs.
    auto* spinner = new Spinner();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The layout moves the spinner into the window only now, after its construction, so the
    // spinner has to follow a window it did not have when it was made.
    layout->addWidget(spinner);
    EXPECT_FALSE(spinner->isTurning());
    window.show();
    EXPECT_TRUE(spinner->isTurning());

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(spinner->isTurning()) << "a minimised window keeps its widgets visible";
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(spinner->isTurning());

    spinner->hide();
    EXPECT_FALSE(spinner->isTurning());
    // Minimising and restoring while the spinner is hidden checks that the window's return alone
    // does not start it: its own visibility has to be considered too. Showing it again in a normal
    // window must then be enough.
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(spinner->isTurning()) << "hidden by its view, it stays still";
    spinner->show();
    EXPECT_TRUE(spinner->isTurning());
}

TEST(TrayImage, IsCentredAndStaysInside) {
    const auto image = TrayImage::render({.color = Qt::black}, 22, 1);
    // The bounds follow from centring 18 rows in 22: (22 - 18) / 2 = 2 rows stay free above and
    // below, so ink may run from row 2 to row 19. `bottom()` is the last row inside the box, not
    // the one after it.
    const auto box = inked(image);
    EXPECT_NEAR(box.center().x(), 11, 1);
    EXPECT_NEAR(box.center().y(), 11, 1);
    EXPECT_GE(box.top(), 2) << "the 22 × 18 drawing leaves room in the square";
    EXPECT_LE(box.bottom(), 19);
    EXPECT_GE(box.width(), 17);
    EXPECT_EQ(ink(TrayImage::render({.color = Qt::white}, 22, 1)), QColor(Qt::white))
        << "drawn in the colour asked for";
}

// A panel of one colour, as many pixels as a 24-pixel tray icon's square holds.
std::vector<QColor> panelOf(QColor color) {
    return std::vector<QColor>(24 * 24, color);
}

TEST(TrayImage, TheInkReadsOnThePanelItStandsOnWhateverTheDesktopsScheme) {
    // The two tones expected when the tray offers no usable colour. Where one of them is the ink
    // and an outline is needed, the other is the outline.
    const QColor dark(0x1d, 0x1d, 0x1f);
    const QColor light(0xf2, 0xf2, 0xf0);
    // Half the panel black, half white: no colour reads on both at 3:1.
    auto striped = panelOf(Qt::black);
    // 288 is half of the 576 pixels from `panelOf`. The dark tone is lost on the black half and
    // the light tone on the white half, so neither will do without an outline.
    std::fill(striped.begin(), striped.begin() + 288, QColor(Qt::white));
    const struct {
        const char* why;
        std::vector<QColor> panel;
        // The tray's own colour, if it has one, is preferred only when it reads on the panel: the
        // pale yellow on 0x20 grey is kept, while 0x30 grey on the same panel gives way to the
        // light tone.
        std::optional<QColor> trayForeground;
        // The first two cases set the scheme against the panel, which shows that the pixels
        // decide. The scheme settles the tone when there are no pixels: light gives dark ink with
        // a light outline, and dark gives the reverse.
        ColorScheme desktop;
        TrayInk expected;
    } cases[] = {
        {"a dark panel, light scheme",
         panelOf(QColor(0x20, 0x20, 0x20)),
         std::nullopt,
         ColorScheme::light,
         {.color = light}},
        {"a light panel, dark scheme",
         panelOf(QColor(0xe8, 0xe8, 0xe8)),
         std::nullopt,
         ColorScheme::dark,
         {.color = dark}},
        {"a mid-grey panel",
         panelOf(QColor(0x77, 0x77, 0x77)),
         std::nullopt,
         ColorScheme::light,
         {.color = light}},
        {"the tray's own colour, which reads there",
         panelOf(QColor(0x20, 0x20, 0x20)),
         QColor(0xee, 0xee, 0x80),
         ColorScheme::light,
         {.color = QColor(0xee, 0xee, 0x80)}},
        {"the tray's colour, which does not read there",
         panelOf(QColor(0x20, 0x20, 0x20)),
         QColor(0x30, 0x30, 0x30),
         ColorScheme::light,
         {.color = light}},
        {"a panel no colour reads on everywhere",
         striped,
         std::nullopt,
         ColorScheme::light,
         {.color = dark, .outline = light}},
        {"a panel that cannot be read, light scheme",
         {},
         std::nullopt,
         ColorScheme::light,
         {.color = dark, .outline = light}},
        {"a panel that cannot be read, dark scheme",
         {},
         std::nullopt,
         ColorScheme::dark,
         {.color = light, .outline = dark}},
    };
    for (const auto& example : cases) {
        const auto ink = TrayImage::inkOn(example.panel, example.trayForeground, example.desktop);
        EXPECT_EQ(ink, example.expected) << example.why;
        // An outlined ink is not expected to reach the contrast by itself on every pixel, so the
        // check below holds only for a plain ink.
        if (ink.outline)
            continue;
        // Every panel pixel is measured, not an average, so an ink that fails on even a small part
        // of the panel is caught independently of the expected colour.
        for (const auto& color : example.panel)
            EXPECT_GE(contrastRatio(ink.color, color), TrayImage::panelContrast) << example.why;
    }
}

TEST(TrayImage, AnOutlinedInkRingsEveryStrokeInTheOtherTone) {
    const auto image = TrayImage::render({.color = Qt::black, .outline = QColor(Qt::white)}, 22, 1);
    bool white = false;
    bool black = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto pixel = image.pixelColor(x, y);
            // Only opaque pixels of nearly pure tone count. The greys where ink and outline blend
            // would otherwise pass for one or the other.
            white = white || (pixel.alpha() == 255 && pixel.lightness() > 250);
            black = black || (pixel.alpha() == 255 && pixel.lightness() < 5);
        }
    EXPECT_TRUE(white && black) << "both tones drawn, so that it reads on any panel";
}

TEST(TrayPanelColor, ThePanelIsWhatTheIconLeavesUncoveredAPixelAroundItsStrokesAside) {
    QImage screen(10, 10, QImage::Format_RGB32);
    screen.fill(QColor(0x20, 0x30, 0x40));
    QImage drawn(10, 10, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    drawn.setPixelColor(5, 5, Qt::white);
    // The screen shows the icon's white pixel at the same place, so if it leaked into the result
    // the colour check below would fail.
    screen.setPixelColor(5, 5, Qt::white);
    const auto panel = TrayPanelColor::panelColors(screen, drawn);
    // One inked pixel takes its eight neighbours with it, a 3 × 3 block, so 91 of the 100 pixels
    // remain. The count also keeps the check below from passing on an empty list.
    EXPECT_EQ(panel.size(), 100u - 9u);
    EXPECT_TRUE(std::ranges::all_of(
        panel, [](const QColor& color) { return color == QColor(0x20, 0x30, 0x40); }));
}

// A screen 1000 × 800 at (0, 0) and a 200 × 300 menu.
TEST(MenuPlacement, ATrayMenuReadsWhereThePanelIsFromTheWorkArea) {
    const QRect screen(0, 0, 1000, 800);
    const QSize menu(200, 300);
    const struct {
        const char* why;
        QRect icon;
        // What panels leave free. Where it falls short of the screen tells which side the panel is
        // on, even when the icon sits nearer to another edge.
        QRect workArea;
        // The menu's top left corner. Beside the right panel it is 970 - 200 = 770, so the menu
        // ends where the panel begins; above the bottom panel it is 30 + 746 - 300 = 476. Along
        // the panel the menu lines up with the icon's own left or top edge.
        QPoint expected;
        // The height a menu may take, independent of its actual size. Beside a side panel it is
        // the whole work area; below an icon whose panel reserves nothing it is 800 - 26 = 774,
        // counted from the icon's lower edge at 2 + 24.
        int room;
    } cases[] = {
        {"a side panel at the left whose icon is at its top: beside the panel",
         {3, 2, 24, 24},
         {30, 0, 970, 800},
         {30, 2},
         800},
        {"a side panel at the right whose icon is at its top",
         {973, 2, 24, 24},
         {0, 0, 970, 800},
         {770, 2},
         800},
        {"a top panel thicker than its icon: below the panel",
         {500, 4, 24, 24},
         {0, 40, 1000, 760},
         {500, 40},
         760},
        {"a bottom panel, and one at the top as well: above the bottom one, below the top one",
         {500, 776, 24, 24},
         {0, 30, 1000, 746},
         {500, 476},
         746},
        {"a panel that reserves nothing: the screen edge nearest the icon",
         {3, 2, 24, 24},
         {0, 0, 1000, 800},
         {3, 26},
         774},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(trayMenuPosition(example.icon, menu, screen, example.workArea), example.expected)
            << example.why;
        EXPECT_EQ(trayMenuRoom(example.icon, screen, example.workArea), example.room)
            << example.why;
    }
    // A menu taller than the work area stays in it, over nothing but the panel's own strip.
    EXPECT_EQ(trayMenuPosition({3, 2, 24, 24}, {200, 900}, screen, {30, 0, 970, 800}),
              QPoint(30, 0));
}

TEST(Symbols, EveryNameTheShellUsesExists) {
    for (const char* name :
         {"house", "square.stack.3d.up", "rectangle.on.rectangle", "waveform.path", "gearshape",
          "arrow.left", "arrow.clockwise", "hand.raised", "hourglass", "exclamationmark.circle",
          "checkmark", "xmark", "checkmark.circle", "info.circle", "chevron.right", "chevron.down",
          "app.dashed"}) {
        EXPECT_TRUE(hasSymbol(name)) << name;
        const auto pixmap = symbolPixmap(name, Qt::red, 24);
        // A known name is not enough: a symbol that loads but draws nothing visible would pass
        // `hasSymbol` and leave a blank space in the interface.
        EXPECT_FALSE(inked(pixmap.toImage()).isEmpty()) << name;
    }
    // An unknown name gives a null pixmap, which a caller can test for, and not a placeholder
    // picture.
    EXPECT_TRUE(symbolPixmap("no.such.symbol", Qt::red, 24).isNull());
    EXPECT_EQ(ink(symbolPixmap("checkmark", QColor(10, 200, 30), 24).toImage()),
              QColor(10, 200, 30));
}

// What a tooltip shows: Qt renders it as markup only when it takes it for markup.
QString shownTooltip(const QString& tip) {
    // Qt makes this same guess for a tooltip's text, so text that does not look like markup is
    // shown letter for letter, entities included.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    // Reading the document back as plain text drops the tags and decodes the entities, which
    // leaves the characters a user would see. Non-breaking spaces come back as ordinary ones, so
    // runs of spaces can be compared directly.
    return document.toPlainText();
}

TEST(PlainToolTip, ShowsOutsideTextExactlyAsItIs) {
    for (const char* text :
         {"Tom & Jerry", "<b>Bold</b> name", "Quotes \"double\" & 'single'", "a < b > c",
          "<a href=\"https://example.org\">link</a>", "&amp; stays &amp;", "x &lt; y",
          "<!-- hidden -->", "Two\nlines", "two  spaces  <i>and</i>", "  <b>x</b>\tand\n  y  "})
        EXPECT_EQ(shownTooltip(plainToolTip(text)).toStdString(), text);
    // Escaping everything would be wrong here: "Tom &amp; Jerry" has no tag, so Qt would take it
    // for plain text and show the entity itself. Text that needs no protection must come back
    // unchanged.
    EXPECT_EQ(plainToolTip("Tom & Jerry"), "Tom & Jerry") << "no entity shows up";
    EXPECT_EQ(shownTooltip(plainToolTip("<b>x</b>")), "<b>x</b>") << "no bold text either";
}

TEST(Symbols, WhatASymbolDrawsInWhiteStaysAHoleWhenTinted) {
    // The two points are picked for a 48-pixel drawing, one in the body and one on the check mark.
    // Tinting every drawn pixel alike would fill the mark with red and lose it in the shield.
    const auto shield = symbolPixmap("checkmark.shield.fill", Qt::red, 48).toImage();
    EXPECT_EQ(shield.pixelColor(24, 12), QColor(Qt::red)) << "the shield's body";
    EXPECT_LT(qAlpha(shield.pixel(22, 28)), 40) << "its check mark shows through";
}

} // namespace
} // namespace wynfold::ui
