/*
 * Turns a restore result into short link texts, one per category with a positive count, in the
 * order of allRestoreResultCategories.
 */
#include "WynfoldUI/Results/RestoreResultLinkPlan.h"

#include <cctype>

namespace wynfold::ui {
namespace {

std::string lowercased(std::string_view text) {
    std::string lower(text);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (auto& character : lower)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return lower;
}

} // namespace

std::vector<RestoreResultLink> restoreResultLinks(const RestoreResult& result) {
    std::vector<RestoreResultLink> links;
    for (const auto category : allRestoreResultCategories) {
        const auto count = result.count(category);
        if (count <= 0)
            continue;
        // A label "Left out" with a count of 2 gives "2 left out" and "See left out windows".
        const auto name = lowercased(label(category));
        links.push_back({.category = category,
                         .title = std::to_string(count) + " " + name,
                         .toolTip = "See " + name + " windows"});
    }
    return links;
}

} // namespace wynfold::ui
