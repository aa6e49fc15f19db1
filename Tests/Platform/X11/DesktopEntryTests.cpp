// Desktop entries as the X11 backend reads them: the entry group, localized names, the Exec line
// turned into an argument list without a shell, and which entry names an app by its WM_CLASS.
#include "Platform/Time/VirtualClock.h"
#include "Platform/X11/DesktopEntryIndex.h"
#include "Platform/X11/ExecCommandLine.h"
#include "TestSupport/HostileFiles.h"
#include "TestSupport/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wynfold::platform::x11 {
namespace {

using ::testing::ElementsAre;
using Arguments = std::vector<std::string>;

// A text that fails to parse is reported here and replaced by an empty entry, so the caller's
// comparisons fail in turn instead of reading an empty optional.
DesktopEntry entry(const std::string& text, const std::string& locale = "C") {
    auto parsed =
        DesktopEntry::parse(text, "org.example.Editor", "/apps/org.example.Editor.desktop", locale);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(DesktopEntry{});
}

TEST(DesktopEntry, ReadsTheEntryGroupWithLocalizedNamesAndStringEscapes) {
    const std::string text = "# An editor\n"
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Editor\n"
                             "Name[de]=Bearbeiter\n"
                             "Name[de_CH]=Editor CH\n"
                             "Exec = editor\\s--new\n"
                             "Icon=accessories-text-editor\n"
                             "StartupWMClass=Editor\n"
                             "[Desktop Action New]\n"
                             "Name=Not the app's name\n";
    EXPECT_EQ(entry(text).name, "Editor");
    // There is no Name[de_DE], so with the encoding set aside the language alone decides, and
    // Name[de] is taken.
    EXPECT_EQ(entry(text, "de_DE.UTF-8").name, "Bearbeiter");
    // Encoding and modifier are both set aside, leaving de_CH, whose own name comes before the one
    // for de.
    EXPECT_EQ(entry(text, "de_CH.UTF-8@euro").name, "Editor CH");
    // The blanks around the equals sign are not part of the value, and the \s in the file has
    // become a space.
    EXPECT_EQ(entry(text).exec, "editor --new");
    EXPECT_EQ(entry(text).icon, "accessories-text-editor");
    EXPECT_EQ(entry(text).startupWMClass, "Editor");

    // Refused in turn for a type other than Application, for a missing Name, and for keys that
    // stand under no group header.
    for (const std::string notAnApp :
         {"[Desktop Entry]\nType=Link\nName=Site\nURL=x\n",
          "[Desktop Entry]\nType=Application\nExec=editor\n", "Type=Application\nName=Editor\n"})
        EXPECT_FALSE(DesktopEntry::parse(notAnApp, "x", "/x.desktop", "C")) << notAnApp;
}

TEST(ExecCommandLine, TurnsExecIntoArgumentsByTheEntryRulesAlone) {
    struct Case {
        std::string exec;
        std::optional<Arguments> arguments;
    };
    // A file or URL code standing alone vanishes, but inside a longer word it leaves the rest, so
    // --file=%f gives --file=. %i becomes two arguments, and within double quotes %f stays as text
    // while %% still becomes one percent sign. Single quotes, semicolons and the tilde mean
    // nothing, so the sh line is split at its blanks. An unknown code, an open quote or a line
    // that leaves no program gives no arguments at all.
    const Case cases[] = {
        {"editor --new-window %U", Arguments{"editor", "--new-window"}},
        {"editor %f %F %u", Arguments{"editor"}},
        {"\"/opt/My Editor/editor\" --title \"a \\\"quoted\\\" \\$HOME\"",
         Arguments{"/opt/My Editor/editor", "--title", "a \"quoted\" $HOME"}},
        {"editor %i --name=%c --from %k", Arguments{"editor", "--icon", "ed", "--name=Editor",
                                                    "--from", "/apps/org.example.Editor.desktop"}},
        {"editor 100%% --file=%f", Arguments{"editor", "100%", "--file="}},
        {"editor \"%f\"", Arguments{"editor", "%f"}},
        {"\"/opt/100%%/editor\" \"50%% off\"", Arguments{"/opt/100%/editor", "50% off"}},
        {"sh -c 'rm -rf ~'; echo", Arguments{"sh", "-c", "'rm", "-rf", "~';", "echo"}},
        {"editor %x", std::nullopt},
        {"editor \"unclosed", std::nullopt},
        {"%f", std::nullopt},
    };
    for (const auto& test : cases) {
        DesktopEntry editor{.path = "/apps/org.example.Editor.desktop",
                            .name = "Editor",
                            .exec = test.exec,
                            .icon = "ed"};
        EXPECT_EQ(execArguments(editor, {}), test.arguments) << test.exec;
    }
    // %U yields nothing here, so the extra arguments directly follow the program. The blank and
    // semicolon in the second must not split it.
    DesktopEntry editor{.name = "Editor", .exec = "editor %U"};
    EXPECT_THAT(*execArguments(editor, {"--profile", "a b; c"}),
                ElementsAre("editor", "--profile", "a b; c"))
        << "extra arguments are appended as they are, one by one";
}

// Folders come into being when an entry is written to them. A test that writes to system alone
// therefore also has the index cope with a user folder that does not exist.
struct EntryFolders : ::testing::Test {
    void write(const std::string& folder, const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root / folder / file).parent_path());
        testing::writeFile(root / folder / file, text);
    }
    // The user folder is listed first and so takes precedence. The index follows the fixture's
    // clock, which lets a test reach the recheck interval by advancing it instead of sleeping.
    DesktopEntryIndex index() {
        return DesktopEntryIndex({root / "user", root / "system"}, "C", clock);
    }

    // The extra keys are added as they stand, so a caller ends each of its lines with a newline.
    static std::string app(const std::string& name, const std::string& extra = "") {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\n" + extra;
    }

    testing::TemporaryFolder root;
    VirtualClock clock;
};

TEST_F(EntryFolders, EarlierFoldersHideLaterOnesAndHiddenEntriesHideTheirID) {
    write("system", "org.example.Editor.desktop", app("System Editor", "Exec=editor\n"));
    write("user", "org.example.Editor.desktop", app("My Editor", "Exec=editor\n"));
    write("system", "org.example.Viewer.desktop", app("Viewer", "Exec=viewer\n"));
    // The system folder has a visible Viewer, so a null answer shows that the hidden entry took
    // the id rather than being passed over.
    write("user", "org.example.Viewer.desktop", app("Viewer", "Hidden=true\n"));
    write("system", "vendor/tool.desktop", app("Tool", "Exec=tool\n"));
    auto entries = index();
    EXPECT_EQ(entries.entry("org.example.Editor")->name, "My Editor");
    EXPECT_EQ(entries.entry("org.example.Viewer"), nullptr);
    EXPECT_EQ(entries.entry("vendor-tool")->name, "Tool") << "subfolders join the id with '-'";

    // Asked before the entry exists, so that the same question at the end shows that a reread
    // renews window class matching as well as ids.
    EXPECT_EQ(entries.matching("notes", std::nullopt), nullptr);

    write("user", "org.example.Notes.desktop", app("Notes", "Exec=notes\n"));
    // The clock has stood still since the first lookup, so this stops one millisecond short of the
    // interval and the next step lands exactly on it.
    clock.advance(DesktopEntryIndex::recheckInterval - std::chrono::milliseconds(1));
    EXPECT_EQ(entries.entry("org.example.Notes"), nullptr)
        << "the folders are looked at no more than once a second";
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_NE(entries.entry("org.example.Notes"), nullptr) << "a changed folder is read again";
    EXPECT_EQ(entries.entry("org.example.Notes")->name, "Notes");
    // Both lookups must give the same pointer, not just equal entries.
    EXPECT_EQ(entries.matching("notes", std::nullopt), entries.entry("org.example.Notes"));
}

TEST_F(EntryFolders, MatchesWindowClassesByStartupClassThenIDThenProgram) {
    write("system", "debian-xterm.desktop", app("XTerm", "Exec=xterm\nStartupWMClass=XTerm\n"));
    write("system", "org.gnome.Calculator.desktop", app("Calculator", "Exec=gnome-calculator\n"));
    write("system", "firefox-esr.desktop",
          app("Firefox", "Exec=/usr/lib/firefox-esr/firefox-esr %u\n"));
    // This entry competes with firefox-esr.desktop, whose id and program both equal the class
    // asked for below. Its StartupWMClass differs from that class in case, so its winning also
    // shows that case is ignored.
    write("system", "firefox.desktop", app("Other", "Exec=other\nStartupWMClass=Firefox-esr\n"));
    auto entries = index();
    // No entry here has the id none, so that word can stand for a null result.
    const auto match = [&](std::string instance, std::string className) {
        const auto* found = entries.matching(instance, className);
        return found ? found->id : std::string("none");
    };
    EXPECT_EQ(match("xterm", "XTerm"), "debian-xterm");
    EXPECT_EQ(match("org.gnome.Calculator", "org.gnome.Calculator"), "org.gnome.Calculator");
    // Neither name is the entry's id, and it has no StartupWMClass; the program in its Exec line
    // is what matches.
    EXPECT_EQ(match("gnome-calculator", "Gnome-calculator"), "org.gnome.Calculator");
    EXPECT_EQ(match("Navigator", "firefox-esr"), "firefox")
        << "a StartupWMClass match comes before an id or program match";
    EXPECT_EQ(match("xlogo", "XLogo"), "none");
}

TEST_F(EntryFolders, OnlyRegularFilesOfAtMostOneMebibyteAreEntries) {
    write("system", "org.example.Editor.desktop", app("Editor", "Exec=editor\n"));
    // The comment value alone is 1 << 20 = 1048576 bytes, exactly one mebibyte, so the keys around
    // it push the file over the limit.
    write("system", "org.example.Huge.desktop",
          app("Huge", "Exec=huge\nComment=" + std::string(1 << 20, 'x') + "\n"));
    // Opening a fifo for reading normally waits for a writer, and /dev/zero never reports an end,
    // so a plain read of either would hang the test.
    testing::place(testing::HostileFile::fifo, root / "system/org.example.Fifo.desktop", "");
    testing::place(testing::HostileFile::linkToDevZero, root / "system/org.example.Zero.desktop",
                   "");
    auto entries = index();
    EXPECT_EQ(entries.entry("org.example.Editor")->name, "Editor");
    EXPECT_EQ(entries.entry("org.example.Huge"), nullptr);
    EXPECT_EQ(entries.entry("org.example.Fifo"), nullptr) << "reading it does not block";
    EXPECT_EQ(entries.entry("org.example.Zero"), nullptr) << "reading it ends";
    // Asking by path goes past the id lookup, and the fifo must be refused there too.
    EXPECT_FALSE(entries.entryAt((root / "system/org.example.Fifo.desktop").string()));
}

} // namespace
} // namespace wynfold::platform::x11
