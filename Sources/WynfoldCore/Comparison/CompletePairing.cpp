#include "WynfoldCore/Comparison/CompletePairing.h"

#include <algorithm>
#include <optional>

namespace wynfold {

namespace {

using Owners = std::vector<std::optional<std::size_t>>;

// One row on the augmenting path being searched: where it is in its candidate list, and the
// counterpart it is trying to free through that counterpart's owner.
struct SearchFrame {
    std::size_t row = 0;
    std::size_t nextCandidate = 0;
    std::size_t triedCounterpart = 0;
};

// Finds a counterpart for `row`, moving earlier rows to other counterparts where that frees
// one. The search keeps its own stack so that long paths in large setups cannot exhaust the
// call stack; it visits candidates in exactly the order a recursive search would.
bool augment(std::size_t row, const std::vector<std::vector<std::size_t>>& candidates,
             Owners& owner, std::vector<bool>& visited) {
    std::vector<SearchFrame> path{SearchFrame{.row = row}};
    while (!path.empty()) {
        SearchFrame& frame = path.back();
        const auto& list = candidates[frame.row];
        if (frame.nextCandidate == list.size()) {
            path.pop_back();
            continue;
        }
        const std::size_t counterpart = list[frame.nextCandidate++];
        if (visited[counterpart])
            continue;
        visited[counterpart] = true;
        if (owner[counterpart]) {
            frame.triedCounterpart = counterpart;
            path.push_back(SearchFrame{.row = *owner[counterpart]});
            continue;
        }
        // A free counterpart ends the path: every row on it moves to the counterpart it tried.
        owner[counterpart] = frame.row;
        path.pop_back();
        for (const SearchFrame& earlier : path)
            owner[earlier.triedCounterpart] = earlier.row;
        return true;
    }
    return false;
}

} // namespace

bool completePairingExists(const std::vector<std::vector<std::size_t>>& candidates,
                           std::size_t counterpartCount) {
    Owners owner(counterpartCount);
    std::vector<bool> visited(counterpartCount);
    for (std::size_t row = 0; row < candidates.size(); ++row) {
        std::fill(visited.begin(), visited.end(), false);
        if (!augment(row, candidates, owner, visited))
            return false;
    }
    return true;
}

std::size_t largestPairingSize(const std::vector<std::vector<std::size_t>>& candidates,
                               std::size_t counterpartCount) {
    Owners owner(counterpartCount);
    std::vector<bool> visited(counterpartCount);
    std::size_t paired = 0;
    for (std::size_t row = 0; row < candidates.size(); ++row) {
        std::fill(visited.begin(), visited.end(), false);
        if (augment(row, candidates, owner, visited))
            ++paired;
    }
    return paired;
}

} // namespace wynfold
