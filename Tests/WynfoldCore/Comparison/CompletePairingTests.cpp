// Whether rows can each take a counterpart of their own, whatever order the candidates come in.
#include "WynfoldCore/Comparison/CompletePairing.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Candidates = std::vector<std::vector<std::size_t>>;

struct PairingCase {
    const char* name;
    Candidates candidates;
    std::size_t counterpartCount;
    bool pairs;
    std::size_t largest; // how many rows pair at most
};

TEST(CompletePairing, AnswersByExistenceAloneAndCountsTheLargestPairing) {
    const PairingCase cases[] = {
        {"no rows", {}, 0, true, 0},
        {"no rows, spare counterparts", {}, 3, true, 0},
        {"a row without candidates", {{0}, {}}, 2, false, 1},
        {"first row holds the only fit of the second", {{0, 1}, {0}}, 2, true, 2},
        {"the same, rows the other way round", {{0}, {0, 1}}, 2, true, 2},
        {"two rows wanting one counterpart", {{0}, {0}}, 2, false, 1},
        {"a candidate listed twice counts once", {{0, 0}, {0}}, 1, false, 1},
        // Placing the last row frees its counterpart only by moving both earlier rows along.
        {"a path through every earlier row", {{0, 1}, {1, 2}, {0}}, 3, true, 3},
        {"three rows sharing two counterparts", {{0, 1}, {0, 1}, {1, 0}}, 2, false, 2},
        {"an earlier row moves to its later candidate", {{0, 2}, {1, 0}, {0, 1}}, 3, true, 3},
        // Hall's condition fails for rows 1 to 3 although each row alone has two candidates.
        {"a crowded subset", {{0, 3}, {1, 2}, {1, 2}, {2, 1}}, 4, false, 3},
        // A row that finds none does not stop the rows after it.
        {"a row without candidates first", {{}, {0}, {1}}, 2, false, 2},
    };
    for (const auto& pairingCase : cases) {
        EXPECT_EQ(completePairingExists(pairingCase.candidates, pairingCase.counterpartCount),
                  pairingCase.pairs)
            << pairingCase.name;
        EXPECT_EQ(largestPairingSize(pairingCase.candidates, pairingCase.counterpartCount),
                  pairingCase.largest)
            << pairingCase.name;
    }
}

// The last row's only candidate is held by row 0, whose next candidate is held by row 1, and
// so on: placing it shifts every earlier row. The search must not need a call-stack frame per
// row on that path.
TEST(CompletePairing, LongAugmentingPathsStayOffTheCallStack) {
    const std::size_t rows = 200000;
    Candidates candidates(rows);
    for (std::size_t row = 0; row + 1 < rows; ++row)
        candidates[row] = {row, row + 1};
    candidates[rows - 1] = {0};
    EXPECT_TRUE(completePairingExists(candidates, rows));

    candidates[rows - 2] = {rows - 2};
    EXPECT_FALSE(completePairingExists(candidates, rows));
}

} // namespace
} // namespace wynfold
