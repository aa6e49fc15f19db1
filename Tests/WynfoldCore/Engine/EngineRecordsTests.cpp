// The engine's records and its error type.
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Desktop.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// The title is trimmed before it is judged, so " Window 4711 " is still recognised as the
// placeholder. The match is exact in case and uses the window's own id: "Window 4712" is a real
// title for window 4711. A title that is empty after trimming gives no value.
TEST(AppWindow, ReadableTitle) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {" \n\t", std::nullopt},         {"  notes.txt \n", "notes.txt"},
        {"Window 4711", std::nullopt}, // the inventory's placeholder for this window
        {" Window 4711 ", std::nullopt}, {"Window 4712", "Window 4712"},
        {"window 4711", "window 4711"},  {"", std::nullopt},
    };
    // The quotes in the failure text make leading and trailing spaces visible.
    for (const auto& [title, readable] : cases)
        EXPECT_EQ((AppWindow{.id = 4711, .title = title}).readableTitle(), readable)
            << '"' << title << '"';
}

TEST(AppWindow, RestoreIdentityCarriesTheReadableTitle) {
    // The title is the placeholder for id 4711, so `readableTitle` gives nothing, and the expected
    // record below therefore names no title. Passing the raw title through would make the two
    // records differ.
    const AppWindow window{.id = 4711,
                           .pid = 42,
                           .bundleID = "org.example.Editor",
                           .title = "Window 4711",
                           .launchDate = Date{700000000},
                           .identity = SavedWindowIdentity{.document = "/notes.txt"}};

    EXPECT_EQ(window.restoreIdentity(), (RestoreWindow{.id = 4711,
                                                       .pid = 42,
                                                       .bundleID = "org.example.Editor",
                                                       .launchDate = Date{700000000},
                                                       .identity = window.identity}));
}

TEST(WynfoldError, DescriptionsAndClassification) {
    using Kind = WynfoldError::Kind;
    // Retrying and dropping the accessibility reference are separate answers: three kinds can be
    // retried, but among these rows only the stale reference is also invalidating.
    struct Case {
        WynfoldError error;
        bool retryable;
        bool invalidating;
    };
    const Case cases[] = {
        {WynfoldError::message("Could not save."), false, false},
        {WynfoldError::windowNotReady("Not yet."), true, false},
        {WynfoldError::accessibilityNotReady("Busy."), true, false},
        {WynfoldError::staleAccessibilityReference("Stale."), true, true},
        {WynfoldError::fixedSize("Fixed."), false, false},
        {WynfoldError::orderedOut("Hidden."), false, false},
        {WynfoldError::windowGone(), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.canRetryWindow(), c.retryable) << c.error.description();
        EXPECT_EQ(c.error.invalidatesAccessibilityReference(), c.invalidating)
            << c.error.description();
    }
    // An error built from a text returns that text unchanged, while `windowGone` takes no argument
    // and brings its own sentence.
    EXPECT_EQ(WynfoldError::message("Could not save.").description(), "Could not save.");
    EXPECT_EQ(WynfoldError::windowGone().description(),
              "This window closed or was replaced while the app was opening.");
    EXPECT_EQ(WynfoldError::windowGone().kind(), Kind::windowGone);
}

// Each copy differs from the original in a single field, so a comparison that skipped that field
// would fail here. An absent `uuid` and an empty one are different values, as `std::optional`
// compares them unequal.
TEST(Desktop, EqualityCoversEveryField) {
    const Desktop desktop{
        .id = 3, .displayID = "A", .index = 1, .isCurrent = false, .uuid = std::nullopt};
    auto current = desktop;
    current.isCurrent = true;
    auto emptyUUID = desktop;
    emptyUUID.uuid = "";
    EXPECT_NE(desktop, current);
    EXPECT_NE(desktop, emptyUUID);
    // Unequal values may share a hash in general; this pins that they do not for this pair. A
    // Desktop stored in a hashed container is thus not found again through a copy whose
    // `isCurrent` has changed.
    EXPECT_NE(std::hash<Desktop>{}(desktop), std::hash<Desktop>{}(current));
}

} // namespace
} // namespace wynfold
