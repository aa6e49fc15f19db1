// Whether a reading of the desktop moved on from an earlier one: a window gone, moved or on
// another Desktop, or other screens, and never the order of a reading or a window opened since.
#include "WynfoldCore/Comparison/LayoutPlaces.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Builds small readings of windows and screens, turns each into LayoutPlaces and asks whether it
// moved on from one fixed earlier reading. Both helpers fill in defaults, so a case names only
// what differs: a window of 800 × 600 at (100, 100) on space 101, a screen of 1440 × 900 at the
// origin. The question has a direction, since the earlier reading is the argument: a window found
// only in the later reading is no change, while one found only in the earlier reading is.
SetupComparisonWindow window(std::uint32_t number, Rect frame = Rect::make(100, 100, 800, 600),
                             std::vector<std::uint64_t> spaces = {101}) {
    return {.identity = RestoreWindow{.id = number, .pid = 500, .title = "Doc"},
            .spaces = std::move(spaces),
            .frame = frame};
}

SetupComparisonScreen screen(const std::string& id, Rect frame = Rect::make(0, 0, 1440, 900)) {
    return {.screen = SavedScreen{.id = id, .name = id}, .frame = frame};
}

TEST(LayoutPlaces, AReadingMovesOnOnlyWhenAnEarlierWindowOrTheScreensChanged) {
    // Window 2 sits on two spaces, so the first case can list them as {102, 101} and show that
    // their order does not count either.
    const auto earlier =
        LayoutPlaces::of({window(1), window(2, Rect::make(500, 300, 400, 300), {101, 102})},
                         {screen("A"), screen("B", Rect::make(1440, 0, 1920, 1080))});
    // Number, process, frame and space stay those of window 1, so the title is the only
    // difference.
    auto retitled = window(1);
    retitled.identity.title = "Doc — edited";
    const struct {
        const char* name;
        std::vector<SetupComparisonWindow> windows;
        std::vector<SetupComparisonScreen> screens;
        bool movedOn;
    } cases[] = {
        {"the same, read in another order",
         {window(2, Rect::make(500, 300, 400, 300), {102, 101}), window(1)},
         {screen("B", Rect::make(1440, 0, 1920, 1080)), screen("A")},
         false},
        {"a window opened since, and a title changed",
         {retitled, window(2, Rect::make(500, 300, 400, 300), {101, 102}), window(3)},
         {screen("A"), screen("B", Rect::make(1440, 0, 1920, 1080))},
         false},
        {"a window moved",
         {window(1, Rect::make(120, 100, 800, 600)),
          window(2, Rect::make(500, 300, 400, 300), {101, 102})},
         {screen("A"), screen("B", Rect::make(1440, 0, 1920, 1080))},
         true},
        {"a window on another Desktop",
         {window(1, Rect::make(100, 100, 800, 600), {102}),
          window(2, Rect::make(500, 300, 400, 300), {101, 102})},
         {screen("A"), screen("B", Rect::make(1440, 0, 1920, 1080))},
         true},
        {"a window closed",
         {window(1)},
         {screen("A"), screen("B", Rect::make(1440, 0, 1920, 1080))},
         true},
        {"a screen unplugged",
         {window(1), window(2, Rect::make(500, 300, 400, 300), {101, 102})},
         {screen("A")},
         true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(LayoutPlaces::of(example.windows, example.screens).movedOnFrom(earlier),
                  example.movedOn);
    }
}

} // namespace
} // namespace wynfold
