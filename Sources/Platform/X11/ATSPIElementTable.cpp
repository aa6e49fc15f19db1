/*
 * Numbers bus objects and finds them again through two maps that mirror each other, filled and
 * emptied together.
 */
#include "Platform/X11/ATSPIElementTable.h"

namespace wynfold::platform::x11 {

std::uint64_t ATSPIElementTable::number(const ATSPIReference& reference) {
    if (const auto known = numbers_.find(reference); known != numbers_.end())
        return known->second;
    if (numbers_.size() >= capacity) {
        numbers_.clear();
        references_.clear();
    }
    // The counter survives the clearing: object 65537 gets number 65537, so an old handle cannot
    // name a new object.
    const auto given = next_++;
    numbers_.emplace(reference, given);
    references_.emplace(given, reference);
    return given;
}

std::optional<ATSPIReference> ATSPIElementTable::reference(std::uint64_t number) const {
    const auto found = references_.find(number);
    if (found == references_.end())
        return std::nullopt;
    return found->second;
}

} // namespace wynfold::platform::x11
