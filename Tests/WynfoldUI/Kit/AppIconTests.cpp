// App icons: found through the desktop entries of the tests' own XDG folders (by id, then by
// window class), read safely, with the icons of open windows for apps without an entry, and
// shown by HomeAppIcon with its placeholder.
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldUI/Kit/DesktopEntryIcons.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"

#include <QImage>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::writeFile;

struct AppIcons : ::testing::Test {
    TemporaryFolder folder;
    fs::path first = folder / "first/applications";
    fs::path second = folder / "second/applications";

    void SetUp() override {
        fs::create_directories(first);
        fs::create_directories(second);
    }

    void entry(const fs::path& applications, const std::string& file, const std::string& keys) {
        fs::create_directories((applications / file).parent_path());
        writeFile(applications / file, "[Desktop Entry]\nName=Some App\n" + keys + "\n");
    }

    // A 16 × 16 PNG of one colour; its path.
    std::string image(const std::string& name, QColor color) {
        QImage pixels(16, 16, QImage::Format_ARGB32);
        pixels.fill(color);
        const auto path = (folder / name).string();
        EXPECT_TRUE(pixels.save(QString::fromStdString(path)));
        return path;
    }

    static QColor colorOf(const std::optional<QIcon>& icon) {
        if (!icon)
            return {};
        const auto image = icon->pixmap(16).toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
};

TEST_F(AppIcons, AnEntryGivesItsIconByIdThenByWindowClass) {
    const auto red = image("red.png", Qt::red), blue = image("blue.png", Qt::blue);
    entry(first, "org.example.Tool.desktop",
          "Type=Application\nIcon=" + red + "\nStartupWMClass=ToolWindow\nExec=/bin/false");
    entry(first, "vendor/nested.desktop", "Type=Application\nIcon=" + blue);
    entry(first, "link.desktop", "Type=Link\nIcon=" + red);
    entry(first, "gone.desktop", "Type=Application\nHidden=true\nIcon=" + red);
    entry(first, "plain.desktop", "Type=Application");
    entry(second, "org.example.Tool.desktop", "Type=Application\nIcon=" + blue);
    entry(second, "gone.desktop", "Type=Application\nIcon=" + blue);
    entry(second, "later.desktop", "Type=Application\nIcon=" + blue);
    SavedAppIconCache cache(DesktopEntryIcons({first, second}));

    EXPECT_EQ(colorOf(cache.image("org.example.Tool")), QColor(Qt::red))
        << "an earlier folder hides a later entry with the same id";
    EXPECT_EQ(colorOf(cache.image("toolwindow")), QColor(Qt::red))
        << "the window class names the entry, whatever its case";
    EXPECT_EQ(colorOf(cache.image("vendor-nested")), QColor(Qt::blue))
        << "the id of an entry in a subfolder";
    EXPECT_EQ(colorOf(cache.image("later")), QColor(Qt::blue));
    EXPECT_FALSE(cache.image("link")) << "not an application";
    EXPECT_FALSE(cache.image("gone")) << "a hidden entry hides the id altogether";
    EXPECT_FALSE(cache.image("plain")) << "no Icon=";
    EXPECT_FALSE(cache.image("")) << "an empty id is not looked up";

    // The views take the same icons as pixmaps, null where there is none.
    const auto icons = savedAppIcons(&cache);
    EXPECT_EQ(icons("org.example.Tool", 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_TRUE(icons("plain", 16).isNull());
}

TEST_F(AppIcons, TheBrowsersIdTakesTheIconOfAnInstalledBrowserOfItsFamily) {
    const auto red = image("red.png", Qt::red), blue = image("blue.png", Qt::blue);
    entry(first, "chromium-browser.desktop", "Type=Application\nIcon=" + blue);
    entry(first, "chromium.desktop", "Type=Application\nIcon=" + red);
    SavedAppIconCache cache(DesktopEntryIcons({first}));

    EXPECT_EQ(colorOf(cache.image("com.google.Chrome")), QColor(Qt::red))
        << "chromium comes before chromium-browser";

    SavedAppIconCache none(DesktopEntryIcons({second}));
    EXPECT_FALSE(none.image("com.google.Chrome")) << "no browser installed";
}

TEST_F(AppIcons, AnIdThatCouldNameAPathIsRejectedWithoutReadingTheFolders) {
    entry(first, "x.desktop", "Type=Application\nIcon=" + image("red.png", Qt::red));
    DesktopEntryIcons icons({first});
    for (const std::string& id :
         std::vector<std::string>{"../applications/x", "x/..", "/etc/passwd", ".x", "a\nb",
                                  std::string(300, 'a'), std::string("x\0y", 3)}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(DesktopEntryIcons::isPlausibleAppID(id));
        EXPECT_EQ(icons.iconName(id), std::nullopt);
    }
    EXPECT_FALSE(icons.isBuilt()) << "no folder was read for any of them";
    EXPECT_EQ(icons.iconName("x"), (folder / "red.png").string());
    EXPECT_TRUE(icons.isBuilt());
}

TEST_F(AppIcons, IconValuesAreLoadedOnlyFromImageFilesOrTheIconTheme) {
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
    EXPECT_EQ(colorOf(iconNamed((folder / "mark.svg").string())), QColor(Qt::green));

    // A theme name, looked up in an icon theme of the tests' own data folder.
    const auto theme = folder / "icons/hicolor";
    fs::create_directories(theme / "16x16/apps");
    writeFile(theme / "index.theme", "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n"
                                     "[16x16/apps]\nSize=16\nType=Fixed\n");
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(Qt::yellow);
    ASSERT_TRUE(
        pixels.save(QString::fromStdString((theme / "16x16/apps/wynfold-tool.png").string())));
    const auto searchPaths = QIcon::themeSearchPaths();
    const auto themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString((folder / "icons").string())});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    EXPECT_EQ(colorOf(iconNamed("wynfold-tool")), QColor(Qt::yellow));
    EXPECT_FALSE(iconNamed("wynfold-missing"));
    EXPECT_FALSE(iconNamed("16x16/apps/wynfold-tool")) << "a path inside the theme is refused";
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

TEST_F(AppIcons, OpenWindowsLendTheirIconsAndOnlyFoundIconsAreKept) {
    std::map<std::string, int> asked;
    SavedAppIconCache cache(DesktopEntryIcons({first}),
                            [&](const std::string& appID) -> std::optional<QImage> {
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
    EXPECT_EQ(asked["Mystery"], 2) << "a miss is looked up again";
    EXPECT_FALSE(cache.image(""));
    EXPECT_FALSE(asked.contains(""));
}

TEST_F(AppIcons, HomeAppIconShowsThePlaceholderUntilItsAppHasAnIcon) {
    entry(first, "org.example.Tool.desktop", "Type=Application\nIcon=" + image("red.png", Qt::red));
    SavedAppIconCache cache(DesktopEntryIcons({first}));
    HomeAppIcon icon("org.example.Tool", 26, nullptr, &cache);
    EXPECT_EQ(icon.size(), QSize(26, 26));
    icon.show();
    EXPECT_FALSE(icon.showsPlaceholder());
    icon.setBundleID("org.example.Missing");
    EXPECT_TRUE(icon.showsPlaceholder()) << "an app that cannot be found";
    icon.setBundleID("org.example.Tool");
    EXPECT_FALSE(icon.showsPlaceholder());
}

} // namespace
} // namespace wynfold::ui
