// The labels of "Identify screens": numbered in the model's display order, and found for a
// screen through its frame, its screen number and that display's UUID.
#include "WynfoldUI/Review/ScreenLabelList.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// Numbers start at 1 and follow the position in the list, so "B" at index 1 becomes 2; id and name
// are carried over as they are.
TEST(ScreenLabelList, DisplaysAreNumberedInTheModelsOrder) {
    const std::vector<Display> displays{
        {.id = "A", .name = "Left"}, {.id = "B", .name = "Middle"}, {.id = "C", .name = "Right"}};
    EXPECT_EQ(screenLabels(displays),
              (std::vector<ScreenLabel>{{"A", 1, "Left"}, {"B", 2, "Middle"}, {"C", 3, "Right"}}));
    EXPECT_TRUE(screenLabels({}).empty());
}

TEST(ScreenLabelList, AScreenFindsItsLabelThroughItsDisplayID) {
    const auto left = Rect::make(0, 0, 1440, 900);
    const auto right = Rect::make(1440, 0, 1920, 1080);
    const auto spare = Rect::make(3360, 0, 800, 600);
    const std::vector<platform::PlatformScreen> screens{
        {.screenNumber = 7, .frame = left},
        {.screenNumber = 8, .frame = right},
        {.frame = spare}, // no screen number
    };
    // Only screen number 7 has a UUID. The right screen, number 8, is found by its frame and still
    // gets no label, because the lookup ends here.
    const auto uuid = [](std::uint32_t number) -> std::optional<std::string> {
        if (number == 7)
            return "UUID-7";
        return std::nullopt;
    };
    // The label that matches stands second and carries number 2, while its screen is first among
    // the platform screens. Taking the first label, or numbering by the screen's own position,
    // would give a wrong answer here.
    const std::vector<ScreenLabel> labels{{"UUID-9", 1, "Gone"}, {"UUID-7", 2, "Built-in"}};
    const struct {
        const char* name;
        Rect frame;
        std::optional<ScreenLabel> label;
    } cases[] = {
        {"matched by UUID, numbered as the model lists it", left, labels[1]},
        {"a display without a UUID", right, std::nullopt},
        {"a screen without a number", spare, std::nullopt},
        {"a frame no platform screen has", Rect::make(0, 0, 800, 600), std::nullopt},
    };
    // The last frame shares its origin with the left screen but not its size, so a match by origin
    // alone would fail.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(labelForScreen(example.frame, screens, uuid, labels), example.label);
    }
    EXPECT_FALSE(labelForScreen(left, screens, uuid, {})) << "a UUID no label has";
}

} // namespace
} // namespace wynfold::ui
