/*
 * Keeps setups in order as shared, immutable runs of up to runLength entries, each run holding the
 * ids beside the setups. An edit copies the storage's list of run pointers, builds new runs only
 * where something changed and returns a new list, so earlier lists keep their contents. Every run
 * but the last must be full, because positions are worked out by dividing by runLength.
 */
#include "WynfoldCore/Setups/SetupList.h"

#include <algorithm>
#include <stdexcept>

namespace wynfold {

SetupList::SetupList(std::vector<SavedSetup> setups) {
    // Each setup gets its own shared object, so copying a run later copies pointers and not whole
    // setups.
    std::vector<Shared> shared;
    shared.reserve(setups.size());
    for (auto& setup : setups)
        shared.push_back(std::make_shared<const SavedSetup>(std::move(setup)));
    *this = SetupList(std::move(shared));
}

SetupList::SetupList(std::initializer_list<SavedSetup> setups)
    : SetupList(std::vector<SavedSetup>(setups)) {}

SetupList::SetupList(std::vector<Shared> setups) {
    // Read before the move below, which takes the vector's contents.
    const auto size = setups.size();
    storage_ =
        std::make_shared<const Storage>(Storage{.runs = runsOf(std::move(setups)), .size = size});
}

SetupList::SetupList(Storage storage)
    : storage_(std::make_shared<const Storage>(std::move(storage))) {}

SetupList::Runs SetupList::runsOf(std::vector<Shared> setups) {
    Runs runs;
    for (std::size_t first = 0; first < setups.size(); first += runLength) {
        Run run;
        const auto last = std::min(setups.size(), first + runLength);
        run.setups.assign(
            std::make_move_iterator(setups.begin() + static_cast<std::ptrdiff_t>(first)),
            std::make_move_iterator(setups.begin() + static_cast<std::ptrdiff_t>(last)));
        run.ids.reserve(run.setups.size());
        for (const auto& setup : run.setups)
            run.ids.push_back(setup->id);
        runs.push_back(std::make_shared<const Run>(std::move(run)));
    }
    return runs;
}

// A list without storage reads as an empty one, so callers need no null check.
const SetupList::Storage& SetupList::storage() const {
    static const Storage none;
    return storage_ ? *storage_ : none;
}

const SavedSetup* SetupList::find(const UUID& id) const {
    const auto index = indexOf(id);
    return index ? &(*this)[*index] : nullptr;
}

std::shared_ptr<const SavedSetup> SetupList::shared(std::size_t index) const {
    if (index >= size())
        throw std::out_of_range("SetupList::shared");
    return sharedAt(index);
}

// Searches the ids kept in the runs without touching the setups. The first match wins if an id
// occurs twice.
std::optional<std::size_t> SetupList::indexOf(const UUID& id) const {
    const auto& runs = storage().runs;
    for (std::size_t number = 0; number < runs.size(); ++number) {
        const auto& ids = runs[number]->ids;
        if (const auto found = std::ranges::find(ids, id); found != ids.end())
            return number * runLength + static_cast<std::size_t>(found - ids.begin());
    }
    return std::nullopt;
}

SetupList SetupList::appending(SavedSetup setup) const {
    auto changed = storage();
    auto added = std::make_shared<const SavedSetup>(std::move(setup));
    // A full last run, or none at all, starts a new run; otherwise the last run is copied and
    // extended, since other lists may share it.
    if (changed.runs.empty() || changed.runs.back()->setups.size() == runLength) {
        changed.runs.push_back(std::make_shared<const Run>(Run{{added->id}, {added}}));
    } else {
        auto last = *changed.runs.back();
        last.ids.push_back(added->id);
        last.setups.push_back(std::move(added));
        changed.runs.back() = std::make_shared<const Run>(std::move(last));
    }
    ++changed.size;
    return SetupList(std::move(changed));
}

SetupList SetupList::replacing(std::size_t index, SavedSetup setup) const {
    if (index >= size())
        throw std::out_of_range("SetupList::replacing");
    auto changed = storage();
    auto& slot = changed.runs[index / runLength];
    auto run = *slot;
    // The id must change along with the setup or lookups would find the old one. It is read here
    // before the next line moves the setup away.
    run.ids[index % runLength] = setup.id;
    run.setups[index % runLength] = std::make_shared<const SavedSetup>(std::move(setup));
    slot = std::make_shared<const Run>(std::move(run));
    return SetupList(std::move(changed));
}

SetupList SetupList::removing(std::size_t index) const {
    if (index >= size())
        throw std::out_of_range("SetupList::removing");
    // The runs before the one that loses a setup stay shared; the rest move up by one.
    const auto& runs = storage().runs;
    // If runLength were 4, removing index 5 of 10 would keep run 0, gather the 6 setups from index
    // 4 on, erase the one at offset 1 and regroup the other 5 as 4 and 1. Regrouping keeps every
    // run but the last full.
    const auto kept = index / runLength;
    std::vector<Shared> after;
    after.reserve(size() - kept * runLength);
    for (auto run = runs.begin() + static_cast<std::ptrdiff_t>(kept); run != runs.end(); ++run)
        after.insert(after.end(), (*run)->setups.begin(), (*run)->setups.end());
    after.erase(after.begin() + static_cast<std::ptrdiff_t>(index % runLength));
    Storage changed{.runs = Runs(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(kept)),
                    .size = size() - 1};
    for (auto& run : runsOf(std::move(after)))
        changed.runs.push_back(std::move(run));
    return SetupList(std::move(changed));
}

std::vector<SavedSetup> SetupList::values() const {
    return {begin(), end()};
}

bool operator==(const SetupList& a, const SetupList& b) {
    const auto& left = a.storage();
    const auto& right = b.storage();
    if (&left == &right)
        return true;
    if (left.size != right.size)
        return false;
    // Runs can be compared in pairs because lists of equal size are split at the same places.
    // Equal pointers settle a run or a setup without comparing its contents, which makes comparing
    // a list with its edited copy cheap.
    return std::ranges::equal(left.runs, right.runs, [](const auto& x, const auto& y) {
        return x == y || std::ranges::equal(x->setups, y->setups, [](const auto& p, const auto& q) {
                   return p == q || *p == *q;
               });
    });
}

} // namespace wynfold
