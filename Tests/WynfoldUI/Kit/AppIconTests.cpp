// App icons: named by the model's desktop, read safely, with the icons of open windows for apps
// the desktop names none for, and shown by HomeAppIcon with its placeholder.
#include "Support/ModelWorld.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QImage>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::writeFile;

// Google Test builds a new fixture for each test, so every test has a folder of its own and two
// tests can both write a red.png.
struct AppIcons : ::testing::Test {
    TemporaryFolder folder;

    // A 16 × 16 PNG of one colour; its path.
    std::string image(const std::string& name, QColor color) {
        QImage pixels(16, 16, QImage::Format_ARGB32);
        pixels.fill(color);
        const auto path = (folder / name).string();
        // A failed save is reported but does not stop the test: ASSERT_TRUE returns without a
        // value, which a function returning a string cannot do.
        EXPECT_TRUE(pixels.save(QString::fromStdString(path)));
        return path;
    }

    // Without an icon the result is an invalid QColor, which equals no real colour, so the
    // comparison in the test fails instead of an empty optional being read.
    static QColor colorOf(const std::optional<QIcon>& icon) {
        if (!icon)
            return {};
        // QIcon may hand back a pixmap of another size than the 16 asked for, so the middle is
        // worked out from what arrived: an image 4 pixels wide is sampled at x = 2.
        const auto image = icon->pixmap(16).toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
};

TEST_F(AppIcons, TheDesktopNamesAnAppsIconAndViewsTakeItAsAPixmap) {
    const auto red = image("red.png", Qt::red);
    std::map<std::string, int> asked;
    // The return type is spelled out because the branches return a string and nullopt, which
    // deduction cannot unite. The lambda refers to locals declared before the cache, which
    // therefore outlive it.
    SavedAppIconCache cache([&](const std::string& appID) -> std::optional<std::string> {
        ++asked[appID];
        if (appID == "org.example.Tool")
            return red;
        if (appID == "org.example.Broken")
            return (folder / "missing.png").string();
        return std::nullopt;
    });
    EXPECT_EQ(colorOf(cache.image("org.example.Tool")), QColor(Qt::red));
    EXPECT_FALSE(cache.image("plain")) << "the desktop names no icon";
    EXPECT_FALSE(cache.image("org.example.Broken")) << "the named file cannot be loaded";
    EXPECT_FALSE(cache.image("")) << "an empty id is not looked up";
    // Read with contains, since asked[""] would itself add the entry whose absence is checked.
    EXPECT_FALSE(asked.contains(""));

    // The views take the same icons as pixmaps, null where there is none.
    const auto icons = savedAppIcons(&cache);
    EXPECT_EQ(icons("org.example.Tool", 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_TRUE(icons("plain", 16).isNull());
}

// The simulated desktop names its apps' icons itself: no desktop entry of the machine running
// the tests is read for it.
TEST_F(AppIcons, TheModelsDesktopNamesTheIconsWhileTheModelLives) {
    const auto red = image("red.png", Qt::red);
    testing::ModelWorld world;
    world.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900));
    world.world.closedApp("org.example.Tool", "Tool",
                          [&](platform::simulated::SimulatedApp& app) { app.icon = AppIcon{red}; });
    world.world.closedApp("org.example.Plain", "Plain");
    auto& model = world.startModel();
    const auto names = SavedAppIconCache::iconNamesOf(model);
    EXPECT_EQ(names("org.example.Tool"), red);
    // Plain is an app without an icon and Missing is no app of this desktop; both must come back
    // as nullopt, not as an empty name.
    EXPECT_EQ(names("org.example.Plain"), std::nullopt);
    EXPECT_EQ(names("org.example.Missing"), std::nullopt);
    SavedAppIconCache cache(names);
    EXPECT_EQ(colorOf(cache.image("org.example.Tool")), QColor(Qt::red));
    // The function taken from the model is called again after this reset, so it must notice by
    // itself that the model is gone.
    world.model.reset();
    EXPECT_EQ(names("org.example.Tool"), std::nullopt) << "nothing once the model is gone";
}

TEST_F(AppIcons, IconValuesAreLoadedOnlyFromImageFilesOrTheIconTheme) {
    // The name ends like an image's, so only a look at what the path really is can refuse it. The
    // text file below is a regular file and has to fail at decoding instead.
    fs::create_directories(folder / "a folder.png");
    writeFile(folder / "not-an-image.png", "plain text");
    writeFile(folder / "mark.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8"
        height="8"><rect width="8" height="8" fill="#00ff00"/></svg>)");
    EXPECT_FALSE(iconNamed("/dev/zero")) << "a device is never read";
    EXPECT_FALSE(iconNamed((folder / "a folder.png").string()));
    EXPECT_FALSE(iconNamed((folder / "not-an-image.png").string()));
    EXPECT_FALSE(iconNamed("../../../" + (folder / "mark.svg").string()))
        << "a relative path is not followed";
    EXPECT_FALSE(iconNamed("")) << "no name";
    // The same mark.svg loads by its absolute path, which shows that the relative spelling, not
    // the file, was refused above.
    EXPECT_EQ(colorOf(iconNamed((folder / "mark.svg").string())), QColor(Qt::green));

    // A theme name, looked up in an icon theme of the tests' own data folder.
    const auto theme = folder / "icons/hicolor";
    fs::create_directories(theme / "16x16/apps");
    // An icon theme's folders are searched only if index.theme lists them. The fixed size of 16
    // matches the pixmap colorOf asks for.
    writeFile(theme / "index.theme", "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n"
                                     "[16x16/apps]\nSize=16\nType=Fixed\n");
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(Qt::yellow);
    ASSERT_TRUE(
        pixels.save(QString::fromStdString((theme / "16x16/apps/wynfold-tool.png").string())));
    // The search paths and theme name belong to the whole process, so they are saved before the
    // change and put back at the end; otherwise later tests would look icons up in this folder.
    // The ASSERT above, which can leave the test early, comes before the change.
    const auto searchPaths = QIcon::themeSearchPaths();
    const auto themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString((folder / "icons").string())});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    EXPECT_EQ(colorOf(iconNamed("wynfold-tool")), QColor(Qt::yellow));
    EXPECT_FALSE(iconNamed("wynfold-missing"));
    // This points at the very file just found by its plain name, so it is the slashes that make it
    // fail.
    EXPECT_FALSE(iconNamed("16x16/apps/wynfold-tool")) << "a path inside the theme is refused";
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

TEST_F(AppIcons, OpenWindowsLendTheirIconsAndOnlyFoundIconsAreKept) {
    std::map<std::string, int> asked;
    // The first function, which asks the desktop, is left empty, so an icon can come only from the
    // second one, which stands for the open windows.
    SavedAppIconCache cache({}, [&](const std::string& appID) -> std::optional<QImage> {
        ++asked[appID];
        if (appID != "XTerm")
            return std::nullopt;
        QImage pixels(4, 4, QImage::Format_ARGB32);
        pixels.fill(Qt::magenta);
        return pixels;
    });
    EXPECT_EQ(colorOf(cache.image("XTerm")), QColor(Qt::magenta));
    EXPECT_EQ(colorOf(cache.image("XTerm")), QColor(Qt::magenta));
    EXPECT_EQ(asked["XTerm"], 1) << "the second lookup comes from the cache";
    EXPECT_FALSE(cache.image("Mystery"));
    EXPECT_FALSE(cache.image("Mystery"));
    // Two lookups, two calls: a kept miss would hide the icon of an app whose window opens later.
    EXPECT_EQ(asked["Mystery"], 2) << "a miss is looked up again";
    EXPECT_FALSE(cache.image(""));
    EXPECT_FALSE(asked.contains(""));
}

TEST_F(AppIcons, HomeAppIconShowsThePlaceholderUntilItsAppHasAnIcon) {
    const auto red = image("red.png", Qt::red);
    SavedAppIconCache cache([&](const std::string& appID) {
        return appID == "org.example.Tool" ? std::optional(red) : std::nullopt;
    });
    // The icon is given the cache's address and looks apps up again in setBundleID, so the cache
    // is declared first and destroyed last.
    HomeAppIcon icon("org.example.Tool", 26, nullptr, &cache);
    EXPECT_EQ(icon.size(), QSize(26, 26));
    icon.show();
    EXPECT_FALSE(icon.showsPlaceholder());
    icon.setBundleID("org.example.Missing");
    EXPECT_TRUE(icon.showsPlaceholder()) << "an app that cannot be found";
    icon.setBundleID("org.example.Tool");
    EXPECT_FALSE(icon.showsPlaceholder());

    // An app whose icon is found only later, once its windows are read, shows it then.
    bool windowsRead = false;
    // Captures windowsRead by reference, so flipping the flag changes the answer of this same
    // cache.
    SavedAppIconCache later({}, [&](const std::string&) -> std::optional<QImage> {
        if (!windowsRead)
            return std::nullopt;
        QImage pixels(4, 4, QImage::Format_ARGB32);
        pixels.fill(Qt::red);
        return pixels;
    });
    HomeAppIcon lent("org.example.Terminal", 26, nullptr, &later);
    lent.show();
    EXPECT_TRUE(lent.showsPlaceholder());
    windowsRead = true;
    // The id is the one already set. The placeholder goes away only if the setter looks it up
    // again despite that, and if the cache did not keep the earlier miss.
    lent.setBundleID("org.example.Terminal");
    EXPECT_FALSE(lent.showsPlaceholder());
}

// An icon theme with a generic application icon does not stand in for a missing app: that icon
// would pass for an app of its own.
TEST_F(AppIcons, ThePlaceholderIsTheDashedAppSymbolEvenWhereTheIconThemeHasAGenericIcon) {
    const auto theme = folder / "icons/generic";
    fs::create_directories(theme / "48x48/mimetypes");
    // Scalable from 8 to 256 covers the 26 pixels of the icon below, so the theme could serve its
    // generic icon at that size.
    writeFile(theme / "index.theme", "[Icon Theme]\nName=Generic\nDirectories=48x48/mimetypes\n\n"
                                     "[48x48/mimetypes]\nSize=48\nType=Scalable\nMinSize=8\n"
                                     "MaxSize=256\n");
    // Yellow marks the theme's icon, so a single pixel of it in the grabbed widget gives it away.
    QImage pixels(48, 48, QImage::Format_ARGB32);
    pixels.fill(Qt::yellow);
    ASSERT_TRUE(pixels.save(
        QString::fromStdString((theme / "48x48/mimetypes/application-x-executable.png").string())));
    const auto searchPaths = QIcon::themeSearchPaths();
    const auto themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString((folder / "icons").string())});
    QIcon::setThemeName(QStringLiteral("generic"));

    SavedAppIconCache cache([](const std::string&) { return std::nullopt; });
    HomeAppIcon home("org.example.Missing", 26, nullptr, &cache);
    home.show();
    ASSERT_TRUE(home.showsPlaceholder());
    const auto shown = home.grab().toImage();
    // Taken from the widget's own palette, so the check holds in a light or a dark appearance.
    const auto secondary = WynfoldTheme::of(home.palette()).secondary;
    bool inked = false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const auto colour = shown.pixelColor(x, y);
            // rgb() leaves the alpha out, so a translucent yellow pixel is caught too.
            EXPECT_NE(colour.rgb(), QColor(Qt::yellow).rgb()) << x << ", " << y;
            // One fully opaque pixel of the exact colour is enough. Antialiased edges blend with
            // the ground and do not match, so they neither count nor fail.
            inked = inked || (colour.alpha() == 255 && colour.rgb() == secondary.rgb());
        }
    EXPECT_TRUE(inked) << "the symbol is drawn in the secondary text colour";
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

} // namespace
} // namespace wynfold::ui
