// Whether every saved window can be given a counterpart of its own, found by augmenting paths
// (Kuhn's method). The setup comparison and the update preview both ask this question; app
// recovery asks how many can.
#pragma once

#include <cstddef>
#include <vector>

namespace wynfold {

// `candidates[r]` lists, in the order they are tried, the indices (below `counterpartCount`)
// of the counterparts that row r may take. True when each row can take one counterpart and no
// counterpart serves two rows; no rows at all pair trivially.
//
// Rows are placed in order, each with a fresh visited set, trying its candidates in list order
// and moving earlier rows along augmenting paths. Only whether a complete pairing exists is
// reported, so the order decides which pairing is found, never the answer.
bool completePairingExists(const std::vector<std::vector<std::size_t>>& candidates,
                           std::size_t counterpartCount);

// How many rows can each take a counterpart of their own at most (the same search, carried on
// past a row that finds none).
std::size_t largestPairingSize(const std::vector<std::vector<std::size_t>>& candidates,
                               std::size_t counterpartCount);

} // namespace wynfold
