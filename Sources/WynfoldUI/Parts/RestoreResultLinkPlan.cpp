#include "WynfoldUI/Parts/RestoreResultLinkPlan.h"

#include "WynfoldCore/Text/CountedNoun.h"

#include <cctype>

namespace wynfold::ui {
namespace {

std::string lowercased(std::string_view text) {
    std::string lower(text);
    for (auto& character : lower)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return lower;
}

// "3 restored", "1 unavailable". The counts are of windows: the windows whose apps were left
// closed are named as windows, so that neither the figure nor its noun says more apps than
// there were.
std::string linkTitle(RestoreResultCategory category, std::int64_t count, const std::string& name) {
    if (category == RestoreResultCategory::leftClosed)
        return counted(count, "window of a closed app", "windows of closed apps");
    return std::to_string(count) + " " + name;
}

} // namespace

std::vector<RestoreResultLink> restoreResultLinks(const RestoreResult& result) {
    std::vector<RestoreResultLink> links;
    for (const auto category : allRestoreResultCategories) {
        const auto count = result.count(category);
        if (count <= 0)
            continue;
        const auto name = lowercased(label(category));
        links.push_back({.category = category,
                         .title = linkTitle(category, count, name),
                         .toolTip = "See " + name + " windows"});
    }
    return links;
}

} // namespace wynfold::ui
