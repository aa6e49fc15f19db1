#include "WynfoldCore/Setups/SetupList.h"

#include <algorithm>

namespace wynfold {

SetupList::SetupList(std::vector<SavedSetup> setups) {
    Entries entries;
    entries.reserve(setups.size());
    for (auto& setup : setups)
        entries.push_back(std::make_shared<const SavedSetup>(std::move(setup)));
    entries_ = std::make_shared<const Entries>(std::move(entries));
}

SetupList::SetupList(std::initializer_list<SavedSetup> setups)
    : SetupList(std::vector<SavedSetup>(setups)) {}

SetupList::SetupList(Entries entries)
    : entries_(std::make_shared<const Entries>(std::move(entries))) {}

const SetupList::Entries& SetupList::entries() const {
    static const Entries none;
    return entries_ ? *entries_ : none;
}

const SavedSetup* SetupList::find(const UUID& id) const {
    const auto index = indexOf(id);
    return index ? &(*this)[*index] : nullptr;
}

std::optional<std::size_t> SetupList::indexOf(const UUID& id) const {
    const auto& all = entries();
    const auto found =
        std::ranges::find_if(all, [&](const Shared& setup) { return setup->id == id; });
    if (found == all.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - all.begin());
}

SetupList SetupList::appending(SavedSetup setup) const {
    auto changed = entries();
    changed.push_back(std::make_shared<const SavedSetup>(std::move(setup)));
    return SetupList(std::move(changed));
}

SetupList SetupList::replacing(std::size_t index, SavedSetup setup) const {
    auto changed = entries();
    changed.at(index) = std::make_shared<const SavedSetup>(std::move(setup));
    return SetupList(std::move(changed));
}

SetupList SetupList::removing(std::size_t index) const {
    auto changed = entries();
    changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(index));
    return SetupList(std::move(changed));
}

std::vector<SavedSetup> SetupList::values() const {
    return {begin(), end()};
}

bool operator==(const SetupList& a, const SetupList& b) {
    const auto& left = a.entries();
    const auto& right = b.entries();
    if (&left == &right)
        return true;
    return std::ranges::equal(
        left, right,
        [](const SetupList::Shared& x, const SetupList::Shared& y) { return x == y || *x == *y; });
}

} // namespace wynfold
