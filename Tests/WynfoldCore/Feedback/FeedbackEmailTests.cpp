// The feedback mail: topics, the diagnostics block, the body, the copyable text and the mail
// link with its encoding and length limit.
#include "WynfoldCore/Feedback/FeedbackEmail.h"
#include "WynfoldCore/Feedback/PercentEncoding.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

constexpr std::string_view address = "feedback@example.org";

// The two flags differ so that both wordings, "Allowed" and "Unavailable", appear in the expected
// text, and the two counts differ so that swapping screens and Desktops would show.
FeedbackFacts facts(std::optional<RestoreResult> result = std::nullopt) {
    return FeedbackFacts{.version = "1.4",
                         .build = "212",
                         .operatingSystem = "Debian GNU/Linux 12 (bookworm)",
                         .accessibility = true,
                         .desktopMovement = false,
                         .screens = 2,
                         .desktops = 5,
                         .result = std::move(result)};
}

// There is no line feed at the end, so a block that follows has to bring its own "\n\n" to leave a
// blank line.
constexpr std::string_view appLines = "Wynfold: 1.4 (212)\n"
                                      "System: Debian GNU/Linux 12 (bookworm)\n"
                                      "Window access: Allowed\n"
                                      "Desktop movement: Unavailable\n"
                                      "Connected screens: 2\n"
                                      "Desktops: 5";

// These subjects also appear in the expected copy text and links below. The question subject is
// part of the 60-byte link prefix, so changing its length moves the point at which a message
// becomes too long.
TEST(FeedbackKind, LabelsSubjectsAndRawValues) {
    EXPECT_EQ(rawValue(FeedbackKind::problem), "Report a bug");
    EXPECT_EQ(subject(FeedbackKind::problem), "Wynfold bug report");
    EXPECT_EQ(subject(FeedbackKind::idea), "Wynfold feature suggestion");
    EXPECT_EQ(subject(FeedbackKind::question), "Wynfold question");
}

TEST(FeedbackDiagnostics, AppLinesWithoutAResult) {
    // Without a restore result the text ends after the Desktops line, with no heading and no
    // trailing line feed.
    EXPECT_EQ(FeedbackDiagnostics(facts()).text, appLines);
}

// "Saved windows" is written whatever its value, even 0 or -1; the other counters need a value
// above zero. Errors appear only as "Yes", so their own wording, such as "Screens changed.", does
// not reach the mail.
TEST(FeedbackDiagnostics, RestoreBlockWritesOnlyPositiveCounts) {
    struct Case {
        const char* name;
        RestoreResult result;
        std::string_view block; // the lines after the app lines
    };
    // In the full row, "Unavailable" is skipped less left out by choice, 3 - 1 = 2. "Not
    // attempted" is what remains of the total: 12 - 3 restored - 2 unchanged - 3 skipped - 1 by
    // preference - 1 failed = 2. In the third row the same sums give 1 - 2 = -1 and 1 - 2 - 1 =
    // -2, so neither line is written.
    const Case cases[] = {
        {"every counter at zero", RestoreResult{}, "\n\nRestore result\nSaved windows: 0"},
        {"every line",
         RestoreResult{.total = 12,
                       .restored = 3,
                       .unchanged = 2,
                       .skipped = 3,
                       .skippedByChoice = 1,
                       .skippedByPreference = 1,
                       .failed = 1,
                       .cancelled = true,
                       .createdDesktops = 2,
                       .desktopCleanup = {.removed = 1,
                                          .occupied = 2,
                                          .unverified = 3,
                                          .error = "Mission Control did not answer."},
                       .preparationError = "Screens changed."},
         "\n\nRestore result\nSaved windows: 12\nRestored: 3\nAlready in place: 2\n"
         "Unavailable: 2\nLeft out: 1\nApps left closed: 1\nIncomplete: 1\nNot attempted: 2\n"
         "Restore stopped: Yes\nPreparation failed: Yes\nDesktop cleanup failed: Yes\n"
         "Desktops created: 2\nDesktops removed: 1\nOccupied Desktops kept: 2\n"
         "Unverified Desktops kept: 3"},
        {"counters that do not add up write no line at zero or below",
         RestoreResult{.total = 1, .restored = 2, .skipped = 1, .skippedByChoice = 2},
         "\n\nRestore result\nSaved windows: 1\nRestored: 2\nLeft out: 2"},
        {"negative counters write no line",
         RestoreResult{
             .total = -1, .restored = -1, .createdDesktops = -1, .desktopCleanup = {.removed = -1}},
         "\n\nRestore result\nSaved windows: -1"},
        {"an empty preparation error still counts",
         RestoreResult{.total = 2, .restored = 2, .preparationError = ""},
         "\n\nRestore result\nSaved windows: 2\nRestored: 2\nPreparation failed: Yes"},
    };
    // The whole text is compared, so an extra line or a changed order fails as well as a missing
    // line.
    for (const auto& test : cases)
        EXPECT_EQ(FeedbackDiagnostics(facts(test.result)).text,
                  std::string(appLines) + std::string(test.block))
            << test.name;
}

TEST(FeedbackEmail, Body) {
    const FeedbackDiagnostics diagnostics(facts());
    struct Case {
        const char* name;
        FeedbackEmail draft;
        std::string body;
    };
    // Diagnostics are added only when the flag is set and some were collected; either one alone
    // leaves the body as it is. The four line feeds in the last row are two that end the greeting
    // and two that open the "Details" block. U+2028 is three bytes in UTF-8, so trimming must
    // recognise it as a character and not byte by byte.
    const Case cases[] = {
        {"default draft greets", FeedbackEmail{}, "Hi Wynfold,\n\n"},
        {"spaces and line breaks only count as empty",
         FeedbackEmail{.message = " \n\t\u2028\r\n  "}, "Hi Wynfold,\n\n"},
        {"surrounding blank lines go, inner ones stay",
         FeedbackEmail{.message = "\n\n  First\n\nSecond  \n\n"}, "First\n\nSecond"},
        {"diagnostics not included", FeedbackEmail{.message = "Hello", .diagnostics = diagnostics},
         "Hello"},
        {"included but none collected",
         FeedbackEmail{.message = "Hello", .includeDiagnostics = true}, "Hello"},
        {"included",
         FeedbackEmail{.message = "Hello", .includeDiagnostics = true, .diagnostics = diagnostics},
         "Hello\n\nDetails\n" + std::string(appLines)},
        {"empty message with diagnostics: four line feeds in a row",
         FeedbackEmail{.includeDiagnostics = true, .diagnostics = diagnostics},
         "Hi Wynfold,\n\n\n\nDetails\n" + std::string(appLines)},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.draft.body(), test.body) << test.name;
}

TEST(FeedbackEmail, MessageItselfIsNeverChanged) {
    // The body is trimmed to "Hello", but the stored message must keep its two spaces on each
    // side.
    const FeedbackEmail draft{.message = "  Hello  "};
    (void)draft.body();
    EXPECT_EQ(draft.message, "  Hello  ");
}

TEST(FeedbackEmail, CopyText) {
    const FeedbackEmail draft{.kind = FeedbackKind::idea, .message = "Tabs, please."};
    EXPECT_EQ(draft.copyText(address),
              "To: feedback@example.org\nSubject: Wynfold feature suggestion\n\nTabs, please.");
    // An empty address drops the whole "To:" line, so there is still text to copy, whereas
    // `mailtoLink` gives no link in that case.
    EXPECT_EQ(draft.copyText(""), "Subject: Wynfold feature suggestion\n\nTabs, please.");
}

TEST(PercentEncoding, KeepsOnlyUnreservedCharacters) {
    // Every other byte becomes "%" and two upper-case hex digits. A space is "%20" and not "+",
    // since a mail link would take "+" literally. The curly apostrophe is three bytes in UTF-8, E2
    // 80 99, and so becomes three escapes.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a&b=c?d#e+f\ng", "a%26b%3Dc%3Fd%23e%2Bf%0Ag"},
        {"50% off / now", "50%25%20off%20%2F%20now"},
        {"don’t", "don%E2%80%99t"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(percentEncodedUnreserved(text), encoded) << text;
}

TEST(FeedbackEmail, MailtoLink) {
    // A default draft is a question with the greeting as its body, whose two closing line feeds
    // become "%0A%0A". The address itself keeps its "@" unescaped.
    EXPECT_EQ(FeedbackEmail{}.mailtoLink(address),
              "mailto:feedback@example.org?subject=Wynfold%20question&body=Hi%20Wynfold%2C%0A%0A");
    // An unescaped "&" in the message would end the body field early, and "#" would cut off the
    // rest of the link.
    EXPECT_EQ(FeedbackEmail{.message = "a&b=c? #1+\nit’s"}.mailtoLink(address),
              "mailto:feedback@example.org?subject=Wynfold%20question"
              "&body=a%26b%3Dc%3F%20%231%2B%0Ait%E2%80%99s");
    EXPECT_EQ(FeedbackEmail{}.mailtoLink(""), std::nullopt);
}

TEST(FeedbackEmail, MailtoLinkAtMost8000Bytes) {
    // "mailto:feedback@example.org?subject=Wynfold%20question&body=" is 60 bytes, and each
    // letter of the message one more.
    const std::string prefix = "mailto:feedback@example.org?subject=Wynfold%20question&body=";
    // 8000 - 60 leaves 7940 letters, and "x" is not escaped, so the link is exactly 8000 bytes
    // long. The limit applies to the encoded link: a character that is escaped uses at least three
    // bytes of it.
    const FeedbackEmail atLimit{.message = std::string(8000 - prefix.size(), 'x')};
    const auto link = atLimit.mailtoLink(address);
    // Ends the test if there is no link, because the next line dereferences it.
    ASSERT_TRUE(link);
    EXPECT_EQ(link->size(), 8000u);

    FeedbackEmail overLimit = atLimit;
    overLimit.message += 'x';
    // One letter more makes 8001 bytes, and the result is no link at all instead of a shortened
    // message.
    EXPECT_EQ(overLimit.mailtoLink(address), std::nullopt);
    // The copy text has no such limit: it holds the header lines and all 7941 letters, so a
    // message too long for a link can still be copied whole.
    EXPECT_EQ(overLimit.copyText(address).size(),
              std::string_view("To: feedback@example.org\nSubject: Wynfold question\n\n").size() +
                  overLimit.message.size());
}

} // namespace
} // namespace wynfold
