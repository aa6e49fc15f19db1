// The icons installed apps are shown by: found through the desktop entries of the tests' own
// folders (by id, then by window class), and never for an id that could name a path.
#include "Platform/X11/DesktopEntryIcons.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace wynfold::platform::x11 {
namespace {

namespace fs = std::filesystem;
using wynfold::testing::TemporaryFolder;
using wynfold::testing::writeFile;

// The folder is declared before the paths because members are initialised in order and these are
// built from it.
struct DesktopEntryIconsTest : ::testing::Test {
    TemporaryFolder folder;
    fs::path first = folder / "first/applications";
    fs::path second = folder / "second/applications";
    // Both images are path strings alone, and no test creates a file there, so a lookup is judged
    // by the Icon= text it hands back.
    std::string red = (folder / "red.png").string();
    std::string blue = (folder / "blue.png").string();

    void SetUp() override {
        fs::create_directories(first);
        fs::create_directories(second);
    }

    // Creating the parent of the file, not just the applications folder, lets a name such as
    // vendor/nested.desktop be written.
    void entry(const fs::path& applications, const std::string& file, const std::string& keys) {
        fs::create_directories((applications / file).parent_path());
        writeFile(applications / file, "[Desktop Entry]\nName=Some App\n" + keys + "\n");
    }
};

TEST_F(DesktopEntryIconsTest, AnEntryGivesItsIconByIdThenByWindowClass) {
    entry(first, "org.example.Tool.desktop",
          "Type=Application\nIcon=" + red + "\nStartupWMClass=ToolWindow\nExec=/bin/false");
    entry(first, "vendor/nested.desktop", "Type=Application\nIcon=" + blue);
    entry(first, "link.desktop", "Type=Link\nIcon=" + red);
    // The later folder holds a usable entry with this id, so a blue answer would mean that
    // Hidden=true had merely skipped this file.
    entry(first, "gone.desktop", "Type=Application\nHidden=true\nIcon=" + red);
    entry(first, "plain.desktop", "Type=Application");
    entry(second, "org.example.Tool.desktop", "Type=Application\nIcon=" + blue);
    entry(second, "gone.desktop", "Type=Application\nIcon=" + blue);
    entry(second, "later.desktop", "Type=Application\nIcon=" + blue);
    // The order of the list is the order of precedence: with the two swapped, org.example.Tool
    // would give blue.
    DesktopEntryIcons icons({first, second});

    EXPECT_EQ(icons.iconName("org.example.Tool"), red)
        << "an earlier folder hides a later entry with the same id";
    EXPECT_EQ(icons.iconName("toolwindow"), red) << "the window class names the entry, whatever "
                                                    "its case";
    EXPECT_EQ(icons.iconName("vendor-nested"), blue) << "the id of an entry in a subfolder";
    EXPECT_EQ(icons.iconName("later"), blue);
    EXPECT_EQ(icons.iconName("link"), std::nullopt) << "not an application";
    EXPECT_EQ(icons.iconName("gone"), std::nullopt) << "a hidden entry hides the id altogether";
    EXPECT_EQ(icons.iconName("plain"), std::nullopt) << "no Icon=";
    EXPECT_EQ(icons.iconName(""), std::nullopt) << "an empty id is not looked up";
}

TEST_F(DesktopEntryIconsTest, TheBrowsersIdTakesTheIconOfAnInstalledBrowserOfItsFamily) {
    // Written ahead of chromium.desktop and given the other colour, so that the order of writing
    // cannot explain a red answer. No entry bears the asked id itself.
    entry(first, "chromium-browser.desktop", "Type=Application\nIcon=" + blue);
    entry(first, "chromium.desktop", "Type=Application\nIcon=" + red);
    DesktopEntryIcons icons({first});
    EXPECT_EQ(icons.iconName("com.google.Chrome"), red) << "chromium comes before chromium-browser";

    // SetUp created this folder but nothing was written to it, so the lookup meets an existing,
    // empty folder.
    DesktopEntryIcons none({second});
    EXPECT_EQ(none.iconName("com.google.Chrome"), std::nullopt) << "no browser installed";
}

TEST_F(DesktopEntryIconsTest, AnIdThatCouldNameAPathIsRejectedWithoutReadingTheFolders) {
    entry(first, "x.desktop", "Type=Application\nIcon=" + red);
    DesktopEntryIcons icons({first});
    // The entry x.desktop is really there: joined to the folder, ../applications/x would lead back
    // to it. The last id needs its explicit length of 3, since the literal would otherwise end at
    // the zero byte and become the valid id x.
    for (const std::string& id :
         std::vector<std::string>{"../applications/x", "x/..", "/etc/passwd", ".x", "a\nb",
                                  std::string(300, 'a'), std::string("x\0y", 3)}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(DesktopEntryIcons::isPlausibleAppID(id));
        EXPECT_EQ(icons.iconName(id), std::nullopt);
    }
    EXPECT_FALSE(icons.isBuilt()) << "no folder was read for any of them";
    // A plausible id makes the same object read its folders, which shows that the refusals above
    // left it usable and that reading waits for the first such question.
    EXPECT_EQ(icons.iconName("x"), red);
    EXPECT_TRUE(icons.isBuilt());
}

} // namespace
} // namespace wynfold::platform::x11
