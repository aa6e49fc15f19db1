// The shared list of setups, at listSizes on both sides of where it starts a new run of setups: a
// change must keep the order and every other setup shared, and a look-up must find each one.
#include "WynfoldCore/Setups/SetupList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wynfold {
namespace {

// Random ids make each setup findable on its own, and the names S0, S1, S2 and so on record the
// position each one started in.
std::vector<SavedSetup> setupsInOrder(std::size_t count) {
    std::vector<SavedSetup> setups;
    for (std::size_t index = 0; index < count; ++index)
        setups.push_back(SavedSetup{.id = UUID::random(), .name = "S" + std::to_string(index)});
    return setups;
}

// Walks the list with its iterators rather than by index, so comparing the result also checks that
// iteration passes from one run of setups to the next without a gap or a repeat.
std::vector<std::string> namesInOrder(const SetupList& list) {
    std::vector<std::string> names;
    for (const auto& setup : list)
        names.push_back(setup.name);
    return names;
}

std::vector<std::string> namesInOrder(const std::vector<SavedSetup>& setups) {
    std::vector<std::string> names;
    for (const auto& setup : setups)
        names.push_back(setup.name);
    return names;
}

// 0 and 1 are the empty and the single list, 255 to 257 step across 256, 513 is one past twice
// 256, and 600 ends part of the way through a run.
constexpr std::size_t listSizes[] = {0, 1, 255, 256, 257, 513, 600};

TEST(SetupList, EverySetupIsFoundInItsPlaceAtEverySize) {
    for (const auto size : listSizes) {
        const auto setups = setupsInOrder(size);
        const SetupList list(setups);
        ASSERT_EQ(list.size(), size);
        EXPECT_EQ(namesInOrder(list), namesInOrder(setups)) << size;
        for (std::size_t index = 0; index < size; ++index) {
            // The assertion stops the test at the first wrong index. The line after it compares
            // addresses, so `find` must return the very element that indexing gives and not an
            // equal copy.
            ASSERT_EQ(list.indexOf(setups[index].id), index) << size;
            EXPECT_EQ(list.find(setups[index].id), &list[index]) << size;
        }
        EXPECT_EQ(list.indexOf(UUID::random()), std::nullopt);
        EXPECT_EQ(list.end() - list.begin(), static_cast<std::ptrdiff_t>(size));
        // The index equal to the size is the first one out of range, and for the empty list that
        // is already 0.
        EXPECT_THROW((void)list.shared(size), std::out_of_range);
    }
}

TEST(SetupList, AChangeKeepsTheOrderAndSharesEveryOtherSetup) {
    for (const auto size : listSizes) {
        // An empty list has no position to change, and `size - 1` would wrap round to the largest
        // unsigned value.
        if (size == 0)
            continue;
        const auto setups = setupsInOrder(size);
        const SetupList list(setups);
        // First, middle and last position: 0, 300 and 599 for 600 setups. With a single setup all
        // three are 0.
        for (const auto at : {std::size_t{0}, size / 2, size - 1}) {
            auto expected = setups;
            expected[at].name = "Changed";
            // Only the name changes and the id stays, so the look-up must still lead to `at`.
            const auto replaced = list.replacing(at, expected[at]);
            EXPECT_EQ(namesInOrder(replaced), namesInOrder(expected)) << size << " at " << at;
            EXPECT_EQ(replaced.indexOf(expected[at].id), at);
            EXPECT_NE(replaced, list);
            // Putting the old setup back makes the lists equal again, even though the entry at
            // `at` was stored anew.
            EXPECT_EQ(replaced.replacing(at, setups[at]), list) << "equal by value";
            for (std::size_t index = 0; index < size; ++index) {
                if (index != at) {
                    EXPECT_EQ(replaced.shared(index), list.shared(index));
                }
            }

            // Every setup behind the removed one moves down a place. With 257 setups and `at` 128,
            // the one that was at 129 must now be found at 128, so an index kept from before the
            // removal would fail.
            expected = setups;
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            const auto removed = list.removing(at);
            EXPECT_EQ(namesInOrder(removed), namesInOrder(expected)) << size << " at " << at;
            for (std::size_t index = 0; index < expected.size(); ++index)
                ASSERT_EQ(removed.indexOf(expected[index].id), index) << size << " at " << at;
        }
        auto longer = setups;
        longer.push_back(SavedSetup{.id = UUID::random(), .name = "Added"});
        const auto appended = list.appending(longer.back());
        EXPECT_EQ(namesInOrder(appended), namesInOrder(longer)) << size;
        // The added setup takes the old size as its index: appended to 256 setups, it is found at
        // 256.
        EXPECT_EQ(appended.indexOf(longer.back().id), size);
        EXPECT_EQ(appended.shared(0), list.shared(0));
        // Checked last, after every replacement, removal and addition, to show that none of them
        // altered the list they started from.
        EXPECT_EQ(namesInOrder(list), namesInOrder(setups)) << "the list changed stays as it was";
    }
}

} // namespace
} // namespace wynfold
