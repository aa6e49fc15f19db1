// One question of a restore's review: the run opens a session with its request, the review
// sheet shows it, and the session ends with exactly one outcome, which the run awaits. A later
// request is a new session; the one before it keeps its outcome.
#pragma once

#include "WynfoldCore/Restore/RestoreChoices.h"
#include "WynfoldCore/Restore/RestoreReviewRequest.h"

#include <QObject>
#include <optional>

namespace wynfold {

struct RestoreReviewOutcome {
    enum class Kind {
        answered,   // the user's final choices: the restore goes on with them
        checkAgain, // the windows are checked again with these choices, then asked anew
        cancelled,  // the sheet was cancelled or the request taken away: the restore stops
    };
    Kind kind = Kind::cancelled;
    RestoreChoices choices; // empty when cancelled

    bool operator==(const RestoreReviewOutcome&) const = default;
};

class RestoreReviewSession final : public QObject {
    Q_OBJECT

public:
    explicit RestoreReviewSession(RestoreReviewRequest request, QObject* parent = nullptr)
        : QObject(parent)
        , request_(std::move(request)) {}

    const RestoreReviewRequest& request() const { return request_; }
    // Absent while the user decides.
    const std::optional<RestoreReviewOutcome>& outcome() const { return outcome_; }
    // The sheet asked to check again; it waits for the restore's next request.
    bool isChecking() const {
        return outcome_ && outcome_->kind == RestoreReviewOutcome::Kind::checkAgain;
    }

    // Each ends the session, unless it has ended already: then nothing changes and the answer
    // is false, so the first word of the sheet or of a stop is the one the restore gets.
    bool answer(RestoreChoices choices);
    bool checkAgain(RestoreChoices choices);
    bool cancel();

Q_SIGNALS:
    // Fires once, when the session takes its outcome.
    void ended();

private:
    bool end(RestoreReviewOutcome outcome);

    RestoreReviewRequest request_;
    std::optional<RestoreReviewOutcome> outcome_;
};

} // namespace wynfold
