// The autostart entry's Exec quoting and how a stored entry reads back.
#include "WynfoldCore/Settings/AutostartEntry.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Two passes shape the value. Exec quoting wraps the path in double quotes, doubles a percent sign
// and puts a backslash before a dollar sign, backtick, double quote or backslash; the string
// escapes then double those backslashes. So $ becomes \$ and then \\$, and one backslash ends as
// four. A newline is touched by the second pass alone and keeps a single backslash, which would be
// doubled if the passes ran the other way round.
TEST(AutostartEntry, ExecArgumentQuotesEveryPath) {
    // The value as it stands in the file: quoting first, then the escapes of string values.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/usr/bin/wynfold", R"("/usr/bin/wynfold")"},
        {"/opt/My Apps/wynfold", R"("/opt/My Apps/wynfold")"},
        {"/opt/100%/wynfold", R"("/opt/100%%/wynfold")"},
        {"/opt/$HOME/wynfold", R"("/opt/\\$HOME/wynfold")"},
        {"/opt/`id`/wynfold", R"("/opt/\\`id\\`/wynfold")"},
        {"/opt/\"q\"/wynfold", R"("/opt/\\"q\\"/wynfold")"},
        {"/opt/back\\slash/wynfold", R"("/opt/back\\\\slash/wynfold")"},
        {"/opt/a'b;c|d&e/wynfold", R"("/opt/a'b;c|d&e/wynfold")"},
        {"/opt/new\nline/wynfold", R"("/opt/new\nline/wynfold")"},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_EQ(AutostartEntry::execArgument(path), exec) << path;
}

TEST(AutostartEntry, TextNamesTheProgram) {
    // The path has nothing to escape, so a failure here points at the layout of the entry rather
    // than at the quoting.
    const auto text = AutostartEntry::text("/opt/wynfold");
    EXPECT_TRUE(text.starts_with("[Desktop Entry]\nType=Application\nName=Wynfold\n"));
    // The newlines on both sides of the search text make Exec a whole line of its own, with
    // nothing before the key or after the closing quote.
    EXPECT_NE(text.find("\nExec=\"/opt/wynfold\"\n"), std::string::npos);
}

// An absent entry and an empty one differ: nullopt is not registered, while "" is enabled because
// nothing in it switches the entry off. A switch counts only inside the [Desktop Entry] group,
// with its key matched whole and the spaces around key and value ignored. 1 and 0 read as true and
// false, and the last of two equal keys wins.
TEST(AutostartEntry, StatusOfAStoredEntry) {
    const std::pair<std::optional<std::string>, LoginItemStatus> cases[] = {
        {std::nullopt, LoginItemStatus::notRegistered},
        {AutostartEntry::text("/opt/wynfold"), LoginItemStatus::enabled},
        {"", LoginItemStatus::enabled},
        {"[Desktop Entry]\nHidden=true\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\n  Hidden = true  \n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nHidden=false\n", LoginItemStatus::enabled},
        {"[Desktop Entry]\nHiddenness=true\n", LoginItemStatus::enabled},
        {"[Desktop Entry]\nName=W\n[Desktop Action x]\nHidden=true\n", LoginItemStatus::enabled},
        {"[Desktop Entry]\nHidden=1\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nHidden=true\nHidden=false\n", LoginItemStatus::enabled},
        // GNOME's switch: the entry stays, and nothing starts at login.
        {AutostartEntry::text("/opt/wynfold") + "X-GNOME-Autostart-enabled=false\n",
         LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled = 0\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", LoginItemStatus::enabled},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=false\nX-GNOME-Autostart-enabled=true\n",
         LoginItemStatus::enabled},
        {"[Desktop Entry]\n[Other]\nX-GNOME-Autostart-enabled=false\n", LoginItemStatus::enabled},
    };
    for (const auto& [stored, status] : cases)
        EXPECT_EQ(AutostartEntry::status(stored), status) << stored.value_or("(absent)");
}

// Refusal is stricter than quoting: execArgument can double a percent sign, yet a program path
// holding one is still turned down. Quotes, spaces and a dollar sign pass, since escaping covers
// them.
TEST(AutostartEntry, AProgramPathWithAPercentSignIsRefused) {
    EXPECT_EQ(AutostartEntry::refusal("/home/me/.local/libexec/wynfold/wynfold"), std::nullopt);
    EXPECT_EQ(AutostartEntry::refusal("/opt/My \"Apps\" $1/wynfold"), std::nullopt);
    EXPECT_EQ(AutostartEntry::refusal("/opt/100%/wynfold"),
              "The path of Wynfold’s program holds “%”, which not every desktop session can start "
              "at login. Move Wynfold to a folder whose path has no “%”.");
}

} // namespace
} // namespace wynfold
