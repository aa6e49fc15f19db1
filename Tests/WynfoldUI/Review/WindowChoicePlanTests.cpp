// The review's window rows as tables: which live windows a row offers, how picks reserve them,
// the labels, hints and saved place, and how the picker reads and writes the answer.
#include "Review/ReviewRequestBuilder.h"
#include "WynfoldUI/Review/WindowChoicePlan.h"

#include <gtest/gtest.h>
#include <map>

namespace wynfold::ui {
namespace {

using testing::chromeID;
using testing::editorID;
using testing::live;
using testing::personal;
using testing::request;
using testing::saved;
using testing::work;

// Keeps the order of the windows, so comparing with a list of ids checks the order of the
// candidates as well as which ones they are.
std::vector<std::uint32_t> numbers(const std::vector<AppWindow>& windows) {
    std::vector<std::uint32_t> result;
    for (const auto& window : windows)
        result.push_back(window.id);
    return result;
}

// Saved editor windows 1, 2 and 3 under review and 4 matched outside it (to live window 14);
// live editor windows 10 to 14 and a terminal window 20.
RestoreReviewRequest editorReview() {
    auto asked = request({saved(1, editorID, "Editor"), saved(2, editorID, "Editor"),
                          saved(3, editorID, "Editor", "B"), saved(4, editorID, "Editor")},
                         {live(10, editorID, "Ten"), live(11, editorID, "Eleven"),
                          live(12, editorID, "Twelve"), live(14, editorID, "Fourteen"),
                          live(20, "org.example.Terminal", "Shell")});
    // Pairs a saved window's id with a live window's id. It sits in the request's initial answer,
    // not in the choices a test passes, so window 14 stays reserved even for a test that passes
    // empty choices.
    asked.initial.windows = {{4, 14}};
    return asked;
}

TEST(WindowChoicePlan, CandidatesAreTheAppsWindowsNoOtherSavedWindowHolds) {
    const auto asked = editorReview();
    const auto& first = asked.setup.assignments[0];
    // All the cases ask for saved window 1. The terminal's window 20 is in none of the results,
    // since it belongs to another app. In the third case saved window 2 holds 11, which leaves 10
    // and 12. Leaving a row out and skipping its screen differ: the first gives its pick back to
    // the other rows, the second keeps it reserved.
    const struct {
        const char* name;
        bool reviewAll;
        RestoreChoices choices;
        std::vector<std::uint32_t> offered;
    } cases[] = {
        {"the window matched outside the review is never offered", false, {}, {10, 11, 12}},
        {"reviewed, that match is offered", true, {}, {10, 11, 12, 14}},
        {"picked in another row", false, {.windows = {{2, 11}}}, {10, 12}},
        {"this row's own pick stays offered", false, {.windows = {{1, 11}}}, {10, 11, 12}},
        {"another row left out frees its pick",
         false,
         {.windows = {{2, 11}}, .skipped = {2}},
         {10, 11, 12}},
        {"a row on a skipped screen keeps its pick reserved",
         false,
         {.screens = {{"B", ""}}, .windows = {{3, 12}}},
         {10, 11}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // Each case changes its own copy, so that reviewAllWindows does not carry over into the
        // next one. The row still refers into the unchanged request, which lives as long as the
        // test.
        auto review = asked;
        review.reviewAllWindows = example.reviewAll;
        EXPECT_EQ(numbers(candidates(first, review, example.choices)), example.offered);
    }
}

TEST(WindowChoicePlan, ABrowserWindowIsOfferedOnlyWindowsOfItsProfile) {
    // The third saved window and live window 13 both lack an app identifier. Comparing the two
    // identifiers alone would pair them, so the empty result of the last case shows that a missing
    // identifier matches nothing.
    const auto asked = request({saved(1, chromeID, "Google Chrome", "A", work),
                                saved(2, chromeID, "Google Chrome"), saved(3, "", "Unknown")},
                               {live(10, chromeID, "Mail", work), live(11, chromeID, "News"),
                                live(12, chromeID, "Docs", personal), live(13, "", "No app")});
    const struct {
        const char* name;
        std::size_t row;
        std::vector<std::uint32_t> offered;
    } cases[] = {
        {"saved with Work: only windows showing Work", 0, {10}},
        {"saved without a profile: every browser window", 1, {10, 11, 12}},
        {"no bundle identifier: nothing", 2, {}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(numbers(candidates(asked.setup.assignments[example.row], asked, {})),
                  example.offered);
    }
    // Window entries follow the two fixed ones, so the last option is the row's only candidate.
    // Its title starts with the profile's name, and it is numbered 1 because windows of other
    // profiles are not counted.
    const auto plan = windowChoicePlan(asked.setup.assignments[0], asked, {});
    EXPECT_EQ(plan.profileName, "Work");
    EXPECT_EQ(plan.options.back(), (PickerOption{"10", "Work · Mail · Window 1"}));
    EXPECT_EQ(windowChoicePlan(asked.setup.assignments[2], asked, {}).hint,
              "Open this window in the app, then use Check again.");
}

TEST(WindowChoicePlan, TheRowShowsTheSavedPlaceItsHintAndNumberedWindows) {
    auto asked = editorReview();
    // These edits prepare separate checks: the second saved window loses its title and its known
    // screen, and live window 11 gets a title of spaces only, which has to read as untitled in the
    // first row's options.
    asked.setup.assignments[1].windowTitle.reset();
    asked.setup.assignments[1].displayID = "gone";
    asked.windows[1].title = "  ";

    const auto plan = windowChoicePlan(asked.setup.assignments[0], asked, {.windows = {{4, 14}}});
    EXPECT_EQ(plan, (WindowChoicePlan{.appName = "Editor",
                                      .savedPlace = "Saved 1 · Left · Desktop 2",
                                      .pickerLabel = "Window for Editor",
                                      .options = {{"choose", "Choose a window…"},
                                                  {"skip", "Leave this window out"},
                                                  {"10", "Ten · Window 1"},
                                                  {"11", "Untitled window · Window 2"},
                                                  {"12", "Twelve · Window 3"}},
                                      .selection = "choose"}));
    // This is the first row's own id, 1. Its pick, 99, is no live window, and the selection must
    // keep it instead of falling back to "choose".
    const auto gone = asked.setup.assignments[0].id;
    const auto unlisted =
        windowChoicePlan(asked.setup.assignments[0], asked, {.windows = {{gone, 99}}});
    EXPECT_EQ(unlisted.selection, "99");
    EXPECT_EQ(unlisted.placeholder, "Window 99") << "a pick no entry offers shows its number";
    EXPECT_EQ(windowChoicePlan(asked.setup.assignments[1], asked, {}).savedPlace,
              "Saved window · Saved screen 3 · Desktop 2")
        << "a screen the setup did not store is named by its place";

    // Launch errors are keyed by the app's identifier. This one is added only after the whole plan
    // was compared above, because it would give that plan a hint.
    asked.launchErrors = {{editorID, "Editor could not be opened."}};
    EXPECT_EQ(windowChoicePlan(asked.setup.assignments[0], asked, {}).hint,
              "Editor could not be opened.")
        << "a launch error shows even with windows offered";

    // Index 2 is saved window 3, the one the request places on screen "B". What is chosen for that
    // screen decides whether the row can be used, though the row itself has no pick in either
    // check.
    EXPECT_FALSE(
        windowChoicePlan(asked.setup.assignments[2], asked, {.screens = {{"B", ""}}}).enabled)
        << "its saved screen is skipped";
    EXPECT_TRUE(
        windowChoicePlan(asked.setup.assignments[2], asked, {.screens = {{"B", "X"}}}).enabled);
}

TEST(WindowChoicePlan, AWindowIsNumberedByItsPlaceAmongTheRowsCandidates) {
    // Two saved windows of one app and three live windows with one title; the terminal's window
    // between them is no candidate of either row.
    const auto asked = request({saved(1, editorID, "Editor"), saved(2, editorID, "Editor")},
                               {live(10, editorID, "Dup"), live(20, "org.example.Terminal", "Dup"),
                                live(11, editorID, "Dup"), live(12, editorID, "Dup")});
    using Options = std::vector<PickerOption>;
    // The value of an entry is the window's id, while the number in its title is only its place in
    // the current list. When the other row takes 11, window 12 moves from "Window 3" to "Window 2"
    // but keeps the value "12", so a pick has to be stored by value and not by the number shown.
    const struct {
        const char* name;
        RestoreChoices choices;
        Options first; // the first row's window entries
    } cases[] = {
        {"nothing picked",
         {},
         {{"10", "Dup · Window 1"}, {"11", "Dup · Window 2"}, {"12", "Dup · Window 3"}}},
        {"the first row's own pick keeps its place",
         {.windows = {{1, 11}}},
         {{"10", "Dup · Window 1"}, {"11", "Dup · Window 2"}, {"12", "Dup · Window 3"}}},
        {"the other row takes the second: the former third is numbered 2",
         {.windows = {{2, 11}}},
         {{"10", "Dup · Window 1"}, {"12", "Dup · Window 2"}}},
        {"the other row takes the first",
         {.windows = {{2, 10}}},
         {{"11", "Dup · Window 1"}, {"12", "Dup · Window 2"}}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        auto options = windowChoicePlan(asked.setup.assignments[0], asked, example.choices).options;
        // Stops the test when the two fixed entries are missing; otherwise the range from begin()
        // + 2 below would start past the end.
        ASSERT_GE(options.size(), 2u);
        EXPECT_EQ(options[0], (PickerOption{"choose", "Choose a window…"}));
        EXPECT_EQ(options[1], (PickerOption{"skip", "Leave this window out"}));
        EXPECT_EQ(Options(options.begin() + 2, options.end()), example.first);
    }
}

TEST(WindowChoicePlan, ThePickerReadsAndWritesTheAnswer) {
    const auto row = saved(1, editorID, "Editor");
    // A new answer replaces whatever the row had before: picking "12" removes the skip, and "skip"
    // removes the pick, so a row is never left with both. Saved window 2 keeps its pick of 13
    // throughout. Text that is no window id clears the row: "12a" must not be read as 12, and
    // 4294967296 is one more than the largest 32-bit value, so cutting it down would yield 0.
    const struct {
        const char* name;
        RestoreChoices before;
        std::string picked;
        RestoreChoices after;
    } cases[] = {
        {"a window", {.skipped = {1}}, "12", {.windows = {{1, 12}}}},
        {"left out",
         {.windows = {{1, 12}, {2, 13}}},
         "skip",
         {.windows = {{2, 13}}, .skipped = {1}}},
        {"choose clears both", {.windows = {{1, 12}}}, "choose", {}},
        {"empty clears", {.skipped = {1}}, "", {}},
        {"not a number", {.windows = {{1, 12}}}, "12a", {}},
        {"beyond 32 bits", {}, "4294967296", {}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The answer is changed in place, so each case works on a copy of its starting choices.
        auto choices = example.before;
        selectWindow(choices, row.id, example.picked);
        EXPECT_EQ(choices, example.after);
    }
    // Reading is the reverse of writing: a skipped row gives "skip", a picked one gives the id as
    // text, and a row with neither gives "choose". No list of live windows is passed in, so a pick
    // cannot be checked against one here.
    EXPECT_EQ(windowSelection(row, {.skipped = {1}}), "skip");
    EXPECT_EQ(windowSelection(row, {.windows = {{1, 99}}}), "99")
        << "a pick not among the candidates keeps its text";
    EXPECT_EQ(windowSelection(row, {}), "choose");
}

} // namespace
} // namespace wynfold::ui
