#include "WynfoldCore/Setups/SetupCapture.h"

#include "WynfoldCore/Comparison/WindowLayoutDifference.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>
#include <compare>
#include <optional>
#include <set>

namespace wynfold {
namespace {

// Where a captured window is, and of which app launch. Texts are kept composed so that
// canonically equivalent texts count as the same.
struct Destination {
    std::uint32_t id;
    std::int32_t pid;
    std::string bundle;
    std::optional<Date> launch;
    std::string screen;
    std::optional<std::uint64_t> desktop;
    std::int64_t index;

    auto operator<=>(const Destination&) const = default;
};

std::set<Destination> destinations(const std::vector<SavedAssignment>& assignments) {
    std::set<Destination> result;
    for (const auto& assignment : assignments)
        result.insert(Destination{assignment.id, assignment.pid,
                                  canonicallyComposed(assignment.bundleID), assignment.launchDate,
                                  canonicallyComposed(assignment.displayID), assignment.desktopID,
                                  assignment.desktopIndex});
    return result;
}

std::vector<std::string> sortedNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), PlainTextLess{});
    return names;
}

} // namespace

bool SetupCapture::hasSameComposition(const SetupCapture& other) const {
    if (destinations(assignments) != destinations(other.assignments))
        return false;
    const auto mine = sortedNames(omittedApps);
    const auto theirs = sortedNames(other.omittedApps);
    return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                      [](const std::string& left, const std::string& right) {
                          return plainTextEqual(left, right);
                      });
}

bool SetupCapture::hasSameLayout(const SetupCapture& other) const {
    if (!hasSameComposition(other) || assignments.size() != other.assignments.size())
        return false;
    for (const auto& fresh : assignments) {
        const auto previewed =
            std::find_if(other.assignments.begin(), other.assignments.end(),
                         [&](const SavedAssignment& each) { return sameWindow(fresh, each); });
        if (previewed == other.assignments.end() || !differences(fresh, *previewed).empty())
            return false;
        // Positions are compared relative to the usable area, so a panel that grew would
        // otherwise go unnoticed although it changes where a restore puts the window.
        if (fresh.windowPlacement && previewed->windowPlacement &&
            fresh.windowPlacement->usableFrame != previewed->windowPlacement->usableFrame)
            return false;
    }
    return true;
}

} // namespace wynfold
