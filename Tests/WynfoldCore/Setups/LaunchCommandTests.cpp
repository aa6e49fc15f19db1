// A saved command as the app shows it and refuses it: pasted into a shell its text runs the same
// bytes, what a tooltip or a sentence shows of it stays short however long it is, and a command
// whose texts cannot be passed as they show is refused before anything runs.
#include "WynfoldCore/Setups/CommandProblem.h"
#include "WynfoldCore/Setups/LaunchCommand.h"
#include "WynfoldCore/Setups/WrapperEnvironment.h"
#include "WynfoldCore/Text/MiddleElision.h"
#include "WynfoldCore/Text/UTF8Repair.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Counts characters by skipping UTF-8 continuation bytes, whose top two bits are 10. é is the
// bytes C3 A9: the first counts, the second does not, which gives 1. It expects valid UTF-8.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// A word that is valid text without control characters gets single quotes at most. One stray byte
// or control character moves the whole word to the $'…' form, where such bytes are spelled \x and
// two hex digits, and a quote or backslash gets a backslash before it. The NUL row passes a length
// of 6, because a plain literal would end at the NUL.
TEST(LaunchCommand, ItsTextQuotesWhatAShellWouldReadOtherwiseAndSpellsBytesThatAreNotText) {
    const struct {
        std::vector<std::string> arguments;
        const char* text;
    } cases[] = {
        {{"xterm", "-T", "Build log", "-e", "it's"}, "/usr/bin/p -T 'Build log' -e 'it'\\''s'"},
        {{"p", "Café", ""}, "/usr/bin/p Café ''"},
        {{"p", "caf\xE9"}, "/usr/bin/p $'caf\\xe9'"}, // Latin-1
        {{"p", "a'b\\c\xFF"}, "/usr/bin/p $'a\\'b\\\\c\\xff'"},
        {{"p", "tab\there"}, "/usr/bin/p $'tab\\x09here'"},
        {{"p", std::string("nul\0in", 6)}, "/usr/bin/p $'nul\\x00in'"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.text);
        const LaunchCommand command{.executable = "/usr/bin/p", .arguments = example.arguments};
        EXPECT_EQ(command.displayText(), example.text);
    }
    // The program path follows the same quoting rule as the arguments.
    EXPECT_EQ((LaunchCommand{.executable = "/opt/caf\xE9/p", .arguments = {"p"}}.displayText()),
              "$'/opt/caf\\xe9/p'");
}

// The limits count characters and not bytes, and the ellipsis counts as one of them, so both cut
// texts must hit their limit exactly. Cutting the middle keeps the start of the program path and
// the last argument in view.
TEST(LaunchCommand, AVeryLongCommandIsShownCutInItsMiddleAndCopiedWhole) {
    // A 100,000-character program path and 100,000 arguments, as a hand-made setups.json holds.
    LaunchCommand command{.executable = "/" + std::string(99'999, 'p'), .arguments = {"p"}};
    for (int index = 0; index < 100'000; ++index)
        command.arguments.push_back("a" + std::to_string(index));

    const auto shown = command.shownText();
    const auto word = LaunchCommand::shownWord(command.executable);

    EXPECT_EQ(characters(shown), LaunchCommand::shownTextLimit);
    EXPECT_TRUE(shown.starts_with("/ppp"));
    EXPECT_TRUE(shown.ends_with(" a99999"));
    EXPECT_NE(shown.find("…"), std::string::npos);
    EXPECT_EQ(characters(word), LaunchCommand::shownWordLimit);
    // The path gives 100,000 characters, the arguments 588,890 with their leading letter, and the
    // spaces between them another 100,000, so the full text is well above this bound.
    EXPECT_GT(command.displayText().size(), 700'000u) << "the whole command stays whole";
    // A cut inside a multibyte character would leave a broken sequence, which this would catch.
    EXPECT_TRUE(isValidUTF8(shown));
}

// The ellipsis takes one place and the rest is split, with the odd character going to the front.
// "abcdefg" at limit 6 leaves five, three before and two after: abc…fg. At limit 3 one stays on
// each side. A text that just fits is returned unchanged.
TEST(MiddleElision, CutsOnlyBetweenCharactersToTheLimit) {
    const struct {
        std::string text;
        std::size_t limit;
        std::string elided;
    } cases[] = {
        {"abcdef", 6, "abcdef"},  {"abcdefg", 6, "abc…fg"},
        {"ééééééé", 6, "ééé…éé"}, // two bytes a character: cut by characters
        {"a😀b😀c😀d", 5, "a😀…😀d"},  {"abc", 3, "abc"},
        {"abcd", 3, "a…d"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.text);
        EXPECT_EQ(elidedInMiddle(example.text, example.limit), example.elided);
    }
}

// The check looks at the texts alone, so it needs no such program on the machine. A NUL in the
// program, an argument or the folder gives the same sentence, which names the program and spells a
// NUL in its path as \x00.
TEST(CommandProblem, ACommandThatCannotRunAsItShowsIsRefusedByItsTextsAlone) {
    const auto command = [](std::string program, std::vector<std::string> arguments,
                            std::optional<std::string> folder = std::nullopt) {
        return LaunchCommand{.executable = std::move(program),
                             .arguments = std::move(arguments),
                             .workingDirectory = std::move(folder)};
    };
    // The length is given because a string built from the bare literal would be empty, and the NUL
    // rows would then test ordinary commands.
    const std::string nul("\0", 1);
    const struct {
        const char* name;
        LaunchCommand command;
        std::optional<std::string> sentence;
    } cases[] = {
        {"a full path", command("/usr/bin/xclock", {"xclock"}), std::nullopt},
        {"a name alone", command("xclock", {"xclock"}),
         "The program “xclock” is not named by its full path."},
        {"a NUL in the program", command("/usr/bin/xclock" + nul + "-evil", {"xclock"}),
         "The saved command line of “/usr/bin/xclock\\x00-evil” holds a NUL character, which a "
         "program’s path, arguments and folder cannot hold."},
        {"a NUL in an argument", command("/usr/bin/xclock", {"xclock", "-a" + nul + "b"}),
         "The saved command line of “/usr/bin/xclock” holds a NUL character, which a program’s "
         "path, arguments and folder cannot hold."},
        {"a NUL in the folder", command("/usr/bin/xclock", {"xclock"}, "/tmp" + nul + "x"),
         "The saved command line of “/usr/bin/xclock” holds a NUL character, which a program’s "
         "path, arguments and folder cannot hold."},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const auto problem = commandTextProblem(example.command);
        // Comparing optionals covers both outcomes: a wanted refusal that is missing fails, and so
        // does an unwanted one.
        EXPECT_EQ(problem ? std::optional(problem->sentence) : std::nullopt, example.sentence);
        if (problem) {
            EXPECT_EQ(problem->kind, CommandProblem::Kind::unusable);
        }
    }
}

// A variable is named when the process differs from its parent in it and the restore would not
// give the same value. LANG differs from both sides and is named; EXTRA is new to the process but
// the restore has it too, so it is not. Removal counts as well: GONE is missing from the process
// while the restore would bring it back. Variables such as SHLVL, PWD and DISPLAY are left out
// even when they differ.
TEST(WrapperEnvironment, NamesWhatAWrapperChangedThatARestoreWouldNotGive) {
    const Environment parent{{"HOME", "/home/u"}, {"LANG", "C.UTF-8"}, {"TERM", "xterm"},
                             {"SHLVL", "1"},      {"GONE", "1"},       {"_", "/bin/bash"}};
    // EXTRA is in the restore but not in the parent, and TERM the other way round. Neither is a
    // wrapper's doing, so the first row expects no names.
    const Environment restore{
        {"HOME", "/home/u"}, {"LANG", "C.UTF-8"}, {"GONE", "1"}, {"EXTRA", "1"}};
    const struct {
        const char* name;
        Environment process;
        std::vector<std::string> names;
    } cases[] = {
        {"started plainly from a shell: what the shell gave it counts for nothing", parent, {}},
        {"`env TZ=… xclock`, and a language of its own",
         {{"HOME", "/home/u"},
          {"LANG", "de_DE.UTF-8"},
          {"TERM", "xterm"},
          {"TZ", "Asia/Tokyo"},
          {"GONE", "1"}},
         {"LANG", "TZ"}},
        {"a variable the wrapper removed, which a restore would give back",
         {{"HOME", "/home/u"}, {"LANG", "C.UTF-8"}, {"TERM", "xterm"}},
         {"GONE"}},
        {"what shells and launchers set for every start",
         {{"HOME", "/home/u"},
          {"LANG", "C.UTF-8"},
          {"TERM", "xterm"},
          {"GONE", "1"},
          {"SHLVL", "2"},
          {"PWD", "/tmp"},
          {"_", "/usr/bin/xclock"},
          {"DESKTOP_STARTUP_ID", "x_TIME0"},
          {"DISPLAY", ":1"}},
         {}},
        {"a setting the restore gives as well",
         {{"HOME", "/home/u"},
          {"LANG", "C.UTF-8"},
          {"TERM", "xterm"},
          {"GONE", "1"},
          {"EXTRA", "1"}},
         {}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(wrapperVariables(example.process, parent, restore), example.names);
    }
    // The explicit length of 23 keeps the NUL separators in the string. An entry splits at its
    // first equals sign, so B holds "x=y"; one without an equals sign is dropped, and the first A
    // wins over the later one.
    EXPECT_EQ(environmentFromBlock(std::string("A=1\0B=x=y\0noequals\0A=2\0", 23)),
              (Environment{{"A", "1"}, {"B", "x=y"}}));
}

} // namespace
} // namespace wynfold
