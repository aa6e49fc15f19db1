// What the move test asks of the rest of the app before a move.
#pragma once

namespace wynfold {

class MoveTestHost {
public:
    virtual ~MoveTestHost() = default;

    // Asks the system for window access again, so that a move never starts on a stale answer.
    virtual void checkWindowAccess() = 0;
};

} // namespace wynfold
